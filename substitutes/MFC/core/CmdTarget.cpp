/*
 * Finds the handler for a command in a chain of message maps and calls it, and lets update
 * handlers set the state of menu items. DoUpdate sends an update request through OnCmdMsg with the
 * CCmdUI itself as the extra argument; the handler then calls back into the CCmdUI, whose setters
 * change the menu item at m_nIndex.
 */
#include "CmdTarget.h"

#include "Menu.h"
#include "Wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AfxMsgMap* CCmdTarget::GetThisMessageMap() {
  static const AfxMsgMapEntry entries[] = {{0, 0, 0, 0, AfxSig::Cmd, nullptr}};
  static const AfxMsgMap map = {nullptr, entries};
  return &map;
}

const AfxMsgMapEntry* CCmdTarget::FindEntry(const AfxMsgMap* map, UINT message, int code, UINT id) {
  // A class's own map is searched before its base's, so a derived entry hides a base entry for the
  // same command. The null base of the root map ends the walk.
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const AfxMsgMapEntry* e = map->entries; e->message; ++e) {
      if (e->message != message || e->code != code) continue;
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (id >= e->id && id <= e->lastId) return e;
      } else {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AfxCmdHandlerQuery* query) {
  const AfxMsgMapEntry* e = FindEntry(GetMessageMap(), WM_COMMAND, code, id);
  if (!e) return FALSE;
  if (query) {
    query->found = true;
    return TRUE;
  }
  switch (e->sig) {
    case AfxSig::Cmd:
      (this->*e->pfn)();
      break;
    // The cast must restore the signature that AFX_PMSG erased; calling through any other member
    // pointer type is undefined.
    case AfxSig::CmdRange:
      (this->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(e->pfn))(id);
      break;
    case AfxSig::CmdUI:
    case AfxSig::CmdUIRange: {
      CCmdUI* ui = static_cast<CCmdUI*>(extra);
      (this->*reinterpret_cast<void (CCmdTarget::*)(CCmdUI*)>(e->pfn))(ui);
      break;
    }
    default:
      return FALSE;
  }
  return TRUE;
}

void CCmdUI::Enable(BOOL on) {
  m_bEnableChanged = true;
  if (m_pMenu) {
    ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  }
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu)
    ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex,
                    MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL on) {
  if (m_pMenu) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    info.fType |= MFT_RADIOCHECK;
    ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
  }
  SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char* text) {
  if (m_pMenu) {
    // ModifyMenuA replaces the item's flags, so the check and gray bits are read first and passed
    // back in.
    UINT state = ::GetMenuState(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION) & ~MF_POPUP & 0xFF;
    ::ModifyMenuA(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  m_bEnableChanged = false;
  BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) {
    AfxCmdHandlerQuery query;
    // The query makes OnCmdMsg return before it calls the handler, so asking about a command never
    // runs it.
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &query));
  }
  return handled;
}
