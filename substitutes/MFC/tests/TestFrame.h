// A main frame with a few commands for the framework's tests.
#pragma once

#include "Framework.h"
#include "TestIds.h"

extern CWinApp testApp;

class TestFrame : public CMDIFrameWnd {
 public:
  int handled = 0;
  int disabledRuns = 0;
  int radio = 0;  // 0 selects A, 1 selects B
  // Creates the frame from IDR_TEST and makes it the main window.
  static TestFrame* Make();

 protected:
  void OnHandled() { ++handled; }
  void OnDisabled() { ++disabledRuns; }
  void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
  void OnRadioA() { radio = 0; }
  void OnRadioB() { radio = 1; }
  void OnUpdateRadioA(CCmdUI* ui) { ui->SetRadio(radio == 0); }
  void OnUpdateRadioB(CCmdUI* ui) { ui->SetRadio(radio == 1); }
  void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};
