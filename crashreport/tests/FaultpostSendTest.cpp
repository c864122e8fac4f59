// The report as it reaches a server: FaultpostHost reports through copies
// of Faultpost.dll and Stampel.dll in a folder of its own, whose
// "Stampel.ini" names a Python report server on 127.0.0.1.
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "HostFolder.h"
#include "ReportListener.h"
#include "Stampel.h"
#include "TempFolder.h"

namespace {

typedef std::vector<unsigned char> Bytes;

DWORD ComCtlVersion() {
  HMODULE comctl = ::LoadLibraryA("comctl32.dll");
  auto fn = reinterpret_cast<DLLGETVERSIONPROC>(::GetProcAddress(comctl, "DllGetVersion"));
  DLLVERSIONINFO info = {};
  info.cbSize = sizeof(info);
  DWORD version = fn && SUCCEEDED(fn(&info)) ? info.dwMajorVersion << 16 | info.dwMinorVersion : 0;
  ::FreeLibrary(comctl);
  return version;
}

DWORD Dword(const Bytes& b, size_t at) { return ByteReader(b.data(), b.size()).U32(at); }

// The record as this machine's version library and system describe it.
void ExpectRecord(const Bytes& r) {
  ASSERT_EQ(240u, r.size());
  EXPECT_EQ(0u, Dword(r, 0));
  char id[64] = {};
  strncpy(id, GetProductGUID(), 63);
  EXPECT_EQ(0, memcmp(id, &r[4], 64)) << "product identifier";
  char version[64] = {};
  GetProductVersion(version);
  EXPECT_EQ(0, memcmp(version, &r[68], 16)) << "product version";
  OSVERSIONINFOA os = {};
  os.dwOSVersionInfoSize = sizeof(os);
  ASSERT_TRUE(::GetVersionExA(&os));
  EXPECT_EQ(148u, Dword(r, 84));
  EXPECT_EQ(0, memcmp(&os, &r[84], 148)) << "system version";
  EXPECT_EQ(::GetSystemDefaultLangID(), r[232] | r[233] << 8);
  EXPECT_EQ(0, r[234] | r[235]);
  EXPECT_EQ(ComCtlVersion(), Dword(r, 236));
}

class FaultpostSend : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.reset(new HostFolder("faultpost-send"));
    server_.reset(new ReportListener(host_->dir() + "server\\"));
    ASSERT_TRUE(server_->WaitReady()) << "python3 report server did not start";
  }
  void TearDown() override {
    host_.reset();
    server_.reset();
  }

  bool NameServer(unsigned short port, const std::string& host = "127.0.0.1") {
    return WriteReportServer(host_->dir(), host, port);
  }

  // Runs the host with a dialog named "Faulty" and clicks button id (after
  // clicking the restart box when toggleRestart); SendBug's result.
  int ReportThroughDialog(const std::string& args, int id, bool toggleRestart = false) {
    if (!host_->Start(args)) return -1;
    HWND dialog = host_->WaitDialog("Faulty");
    if (!dialog) return -1;
    if (toggleRestart) ClickButton(dialog, 1000);
    ClickButton(dialog, id);
    return host_->Finish();
  }

  std::unique_ptr<HostFolder> host_;
  std::unique_ptr<ReportListener> server_;
};

TEST_F(FaultpostSend, SendOnlySendsTheRecordAndDoesNotRestart) {
  ASSERT_TRUE(NameServer(server_->port()));
  // Gathered by SetInitValues, or at the first SendBug without it.
  const char* runs[] = {"1 1 0 Faulty", "1 1 0 Faulty noinit"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(runs[i]);
    ASSERT_TRUE(host_->Start(runs[i]));
    EXPECT_EQ(1, host_->Finish());
    ASSERT_TRUE(server_->WaitConnections(i + 1));
    ExpectRecord(server_->Connections()[i]);
  }
  EXPECT_EQ(2u, server_->Connections().size());
  EXPECT_FALSE(host_->Restarted(3000));
}

TEST_F(FaultpostSend, SendButtonSendsTheRecord) {
  ASSERT_TRUE(NameServer(server_->port()));
  // The restart box, checked at first, is cleared before sending.
  EXPECT_EQ(1, ReportThroughDialog("0 1 0 Faulty", IDOK, true));
  ASSERT_TRUE(server_->WaitConnections(1));
  ExpectRecord(server_->Connections()[0]);
  EXPECT_FALSE(host_->Restarted(3000));
}

TEST_F(FaultpostSend, DoNotSendWithRestartRunsTheProgramAgain) {
  ASSERT_TRUE(NameServer(server_->port()));
  EXPECT_EQ(1, ReportThroughDialog("0 1 0 Faulty", IDCANCEL));
  EXPECT_TRUE(host_->Restarted(15000));
  EXPECT_TRUE(server_->Connections().empty());
}

TEST_F(FaultpostSend, WithoutHostNoConnectionIsMade) {
  struct Case {
    const char* what;
    bool ini;
    std::string host;
  } cases[] = {
      {"no Stampel.ini", false, ""},
      {"a port but no host", true, ""},
      // Cut to 255 characters, and no such host.
      {"a host name of 300 characters", true, std::string(300, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::DeleteFileA((host_->dir() + "Stampel.ini").c_str());
    if (c.ini) {
      ASSERT_TRUE(NameServer(server_->port(), c.host));
    }
    ASSERT_TRUE(host_->Start("1 0 0 Faulty"));
    EXPECT_EQ(1, host_->Finish());
  }
  ::Sleep(1000);
  EXPECT_TRUE(server_->Connections().empty());
}

TEST_F(FaultpostSend, VersionLibraryOnlyFromTheProgramsFolder) {
  // A version library naming the server in the current folder, none
  // beside the program.
  std::string elsewhere = FreshTempFolder("faultpost-send-cwd");
  ASSERT_TRUE(::MoveFileExA((host_->dir() + "Stampel.dll").c_str(),
                            (elsewhere + "Stampel.dll").c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(WriteReportServer(elsewhere, "127.0.0.1", server_->port()));
  ASSERT_TRUE(host_->Start("1 0 0 Faulty", elsewhere));
  EXPECT_EQ(1, host_->Finish());
  ::Sleep(1000);
  EXPECT_TRUE(server_->Connections().empty());
}

TEST_F(FaultpostSend, UnreachableServerEndsQuietlyAndStillRestarts) {
  struct Case {
    const char* what;
    unsigned short port;
    DWORD atLeastMs;  // how long the connect must have waited
  } cases[] = {
      {"refused", server_->closedPort(), 0},
      {"never answered: the connect gives up in time", server_->stallingPort(), 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::DeleteFileA((host_->dir() + "restarted.txt").c_str());
    ASSERT_TRUE(NameServer(c.port));
    ASSERT_TRUE(host_->Start("0 1 0 Faulty"));
    HWND dialog = host_->WaitDialog("Faulty");
    ASSERT_NE(nullptr, dialog);
    DWORD start = ::GetTickCount();
    ClickButton(dialog, IDOK);
    EXPECT_EQ(1, host_->Finish(40000));
    DWORD took = ::GetTickCount() - start;
    EXPECT_GE(took, c.atLeastMs);
    EXPECT_LT(took, 25000u);
    EXPECT_TRUE(host_->Restarted(15000));
  }
  EXPECT_TRUE(server_->Connections().empty());
}

TEST_F(FaultpostSend, FaultInsideSendBugGivesZero) {
  ASSERT_TRUE(NameServer(server_->port()));
  // "-" hands SendBug an invalid program-name pointer.
  ASSERT_TRUE(host_->Start("0 1 0 -"));
  EXPECT_EQ(0, host_->Finish());
  EXPECT_FALSE(host_->Restarted(2000));
}

}  // namespace
