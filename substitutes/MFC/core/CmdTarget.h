// Message maps, command routing and command-state updates.
#pragma once

#include <windows.h>

#include "Object.h"
#include "String.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;
class CMenu;

// Notification code of a command-state update request.
const int CN_COMMAND = 0;
const int CN_UPDATE_COMMAND_UI = -1;

// Handler signatures of message-map entries.
enum class AfxSig {
  Cmd,            // void ()               commands, also ON_CONTROL
  CmdRange,       // void (UINT id)        command ranges
  CmdUI,          // void (CCmdUI*)        command-state updates
  CmdUIRange,     // void (CCmdUI*)        update ranges
  Message,        // LRESULT (WPARAM, LPARAM)
  Create,         // int (LPCREATESTRUCT)
  Void,           // void ()               WM_PAINT, WM_CLOSE, WM_DESTROY ...
  Size,           // void (UINT, int, int)
  Timer,          // void (UINT_PTR)
  CtlColor,       // HBRUSH (CDC*, CWnd*, UINT)
  EraseBkgnd,     // BOOL (CDC*)
  InitMenuPopup,  // void (CMenu*, UINT, BOOL)
  Notify,         // void (NMHDR*, LRESULT*)
  DropFiles,      // void (HDROP)
};

typedef void (CCmdTarget::*AfxPmsg)();

struct AfxMsgMapEntry {
  UINT message;  // window message, 0 ends the map
  int code;      // notification code (commands) or 0
  UINT id;       // first control or command id
  UINT lastId;   // last id of a range
  AfxSig sig;
  AfxPmsg pfn;
};

struct AfxMsgMap {
  const AfxMsgMap* (*base)();
  const AfxMsgMapEntry* entries;
};

// Asked instead of running a command handler: tells whether one exists.
struct AfxCmdHandlerQuery {
  bool found = false;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Routes a command (CN_COMMAND), a control notification or an update
  // request (CN_UPDATE_COMMAND_UI, extra = CCmdUI*) to this object's map.
  // With query set, only reports whether a handler exists.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query);

  static const AfxMsgMap* GetThisMessageMap();
  virtual const AfxMsgMap* GetMessageMap() const { return GetThisMessageMap(); }

  static const AfxMsgMapEntry* FindEntry(const AfxMsgMap* map, UINT message, int code, UINT id);
};

// One command's state for a menu item, toolbar button or a plain query.
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;  // menu being updated, or NULL
  CWnd* m_pOther = nullptr;  // bar being updated, or NULL
  bool m_bEnableChanged = false;

  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(const char* text);

  // Asks target for the state; with no update handler and no command
  // handler the command is disabled when disableIfNoHandler is set.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// Records what update handlers said about a command.
class CCmdStateQuery : public CCmdUI {
 public:
  bool enabled = true;
  int check = 0;
  void Enable(BOOL on) override {
    enabled = on != 0;
    m_bEnableChanged = true;
  }
  void SetCheck(int c) override { check = c; }
  void SetRadio(BOOL on) override { check = on ? 1 : 0; }
  void SetText(const char*) override {}
};

#define DECLARE_MESSAGE_MAP()                  \
 protected:                                    \
  static const AfxMsgMap* GetThisMessageMap(); \
  const AfxMsgMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(cls, baseCls)                                       \
  const AfxMsgMap* cls::GetMessageMap() const { return GetThisMessageMap(); } \
  const AfxMsgMap* cls::GetThisMessageMap() {                                 \
    typedef cls ThisClass;                                                    \
    typedef baseCls TheBaseClass;                                             \
    static const AfxMsgMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                   \
  { 0, 0, 0, 0, AfxSig::Cmd, nullptr }                                      \
  }                                                                         \
  ;                                                                         \
  static const AfxMsgMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                              \
  }

#define AFX_PMSG(type, fn) reinterpret_cast<AfxPmsg>(static_cast<type>(&ThisClass::fn))

#define ON_COMMAND(id, fn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig::Cmd, AFX_PMSG(void(ThisClass::*)(), fn)},
#define ON_COMMAND_RANGE(id, last, fn)         \
  {WM_COMMAND,   CN_COMMAND,       (UINT)(id), \
   (UINT)(last), AfxSig::CmdRange, AFX_PMSG(void(ThisClass::*)(UINT), fn)},
#define ON_UPDATE_COMMAND_UI(id, fn)             \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), \
   (UINT)(id), AfxSig::CmdUI,        AFX_PMSG(void(ThisClass::*)(CCmdUI*), fn)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, last, fn)   \
  {WM_COMMAND,   CN_UPDATE_COMMAND_UI, (UINT)(id), \
   (UINT)(last), AfxSig::CmdUIRange,   AFX_PMSG(void(ThisClass::*)(CCmdUI*), fn)},
#define ON_CONTROL(code, id, fn)        \
  {WM_COMMAND, (int)(code), (UINT)(id), \
   (UINT)(id), AfxSig::Cmd, AFX_PMSG(void(ThisClass::*)(), fn)},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_NOTIFY(code, id, fn)            \
  {WM_NOTIFY,  (int)(code),    (UINT)(id), \
   (UINT)(id), AfxSig::Notify, AFX_PMSG(void(ThisClass::*)(NMHDR*, LRESULT*), fn)},
#define ON_MESSAGE(msg, fn) \
  {(UINT)(msg), 0, 0, 0, AfxSig::Message, AFX_PMSG(LRESULT(ThisClass::*)(WPARAM, LPARAM), fn)},
#define ON_WM_CREATE() \
  {WM_CREATE, 0, 0, 0, AfxSig::Create, AFX_PMSG(int(ThisClass::*)(LPCREATESTRUCT), OnCreate)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AfxSig::Void, AFX_PMSG(void(ThisClass::*)(), OnPaint)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AfxSig::Void, AFX_PMSG(void(ThisClass::*)(), OnClose)},
#define ON_WM_DESTROY() \
  {WM_DESTROY, 0, 0, 0, AfxSig::Void, AFX_PMSG(void(ThisClass::*)(), OnDestroy)},
#define ON_WM_SIZE() \
  {WM_SIZE, 0, 0, 0, AfxSig::Size, AFX_PMSG(void(ThisClass::*)(UINT, int, int), OnSize)},
#define ON_WM_TIMER() \
  {WM_TIMER, 0, 0, 0, AfxSig::Timer, AFX_PMSG(void(ThisClass::*)(UINT_PTR), OnTimer)},
#define ON_WM_CTLCOLOR() \
  {WM_CTLCOLORSTATIC,    \
   0,                    \
   0,                    \
   0,                    \
   AfxSig::CtlColor,     \
   AFX_PMSG(HBRUSH(ThisClass::*)(CDC*, CWnd*, UINT), OnCtlColor)},
#define ON_WM_ERASEBKGND() \
  {WM_ERASEBKGND, 0, 0, 0, AfxSig::EraseBkgnd, AFX_PMSG(BOOL(ThisClass::*)(CDC*), OnEraseBkgnd)},
#define ON_WM_INITMENUPOPUP() \
  {WM_INITMENUPOPUP,          \
   0,                         \
   0,                         \
   0,                         \
   AfxSig::InitMenuPopup,     \
   AFX_PMSG(void(ThisClass::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)},
#define ON_WM_DROPFILES() \
  {WM_DROPFILES, 0, 0, 0, AfxSig::DropFiles, AFX_PMSG(void(ThisClass::*)(HDROP), OnDropFiles)},
