// The window-control kit: include this one header.
#pragma once

#include "CJCaption.h"
#include "CJFlatButton.h"
#include "CJFlatSplitterWnd.h"
#include "CJHyperLink.h"
#include "CJMenuBar.h"
#include "CJToolBar.h"
