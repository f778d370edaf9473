/*
 * Registers each window class name at most once per process, as tracked in a static set. The
 * requested common controls are initialised first, and the class starts with DefWindowProcW.
 */
#include "WindowClass.h"

#include <set>
#include <string>

#include <commctrl.h>

void RegisterWindowClass(const wchar_t *name, DWORD commonControls)
{
    static std::set<std::wstring> registered;
    // A name already registered returns at once, even when it comes with other common-control
    // flags.
    if (!registered.insert(name).second)
        return;
    INITCOMMONCONTROLSEX controls {sizeof controls, commonControls};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}
