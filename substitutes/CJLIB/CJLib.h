// The window-control kit: include this one header.
#pragma once

#include "CJFlatButton.h"
#include "CJHyperLink.h"
#include "CJMenuBar.h"
#include "CJToolBar.h"
