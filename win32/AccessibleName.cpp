/*
 * Sets a control's accessible name through the system's property-annotation service, first as its
 * window text when asked; the name is converted to UTF-16 once for both.
 */
#include "AccessibleName.h"

#include "system/windows/WideText.h"

#include <initguid.h>
#include <oleacc.h>

#include <windows.h>

void SetAccessibleName(HWND control, std::string_view name, bool asWindowText)
{
    const std::wstring wide = winapi::Wide(name);
    if (asWindowText)
        SetWindowTextW(control, wide.c_str());
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
            IID_IAccPropServices, reinterpret_cast<void **>(&services))))
        return; // without COM on this thread (or the service), the window text alone
    // OBJID_CLIENT with CHILDID_SELF annotates the control's own client object.
    services->SetHwndPropStr(
        control, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, wide.c_str());
    services->Release();
}
