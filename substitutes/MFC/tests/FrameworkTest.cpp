/*
 * Defines the application object and the test frame's message map, and creates the frame.
 * ID_CMD_UNHANDLED is absent from the map on purpose of the tests that expect it disabled.
 */
#include "Framework.h"
#include "TestFrame.h"

CWinApp testApp("FrameworkTest");

BEGIN_MESSAGE_MAP(TestFrame, CMDIFrameWnd)
ON_COMMAND(ID_CMD_HANDLED, OnHandled)
ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
ON_COMMAND(ID_CMD_RADIO_A, OnRadioA)
ON_COMMAND(ID_CMD_RADIO_B, OnRadioB)
ON_UPDATE_COMMAND_UI(ID_CMD_RADIO_A, OnUpdateRadioA)
ON_UPDATE_COMMAND_UI(ID_CMD_RADIO_B, OnUpdateRadioB)
ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

TestFrame* TestFrame::Make() {
  auto* frame = new TestFrame;
  if (!frame->LoadFrame(IDR_TEST, WS_OVERLAPPEDWINDOW)) {
    // Returns NULL after a failed load, which the fixture's SetUp checks.
    delete frame;
    return nullptr;
  }
  testApp.m_pMainWnd = frame;
  return frame;
}
