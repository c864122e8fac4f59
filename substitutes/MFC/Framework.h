// The application framework: include this one header.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "App.h"
#include "Bars.h"
#include "CmdTarget.h"
#include "Controls.h"
#include "Dialog.h"
#include "Doc.h"
#include "Frame.h"
#include "Gdi.h"
#include "Ids.h"
#include "Geometry.h"
#include "Menu.h"
#include "Object.h"
#include "Print.h"
#include "String.h"
#include "Wnd.h"
