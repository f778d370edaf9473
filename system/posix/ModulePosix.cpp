// Libraries opened at run time on Linux, through the dynamic loader. This file holds POSIX code
// only.
#include "system/Module.h"

#include <dlfcn.h>

namespace sys {

namespace {

std::string LoaderError()
{
    const char *error = dlerror();
    return error ? error : "does not load";
}

} // namespace

Module::~Module()
{
    if (FHandle)
        dlclose(FHandle);
}

bool Module::Open(const std::string &path, std::string &reason)
{
    if (FHandle)
        dlclose(FHandle);
    // Its symbols stay its own: the module carries its own copies of the layers it uses.
    FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!FHandle)
        reason = LoaderError();
    return FHandle != nullptr;
}

void *Module::Function(const char *name, std::string &reason) const
{
    if (!FHandle) {
        reason = "not open";
        return nullptr;
    }
    dlerror();
    void *address = dlsym(FHandle, name);
    if (!address)
        reason = LoaderError();
    return address;
}

std::string ModuleFileName(const std::string &base)
{
    return base + ".so";
}

} // namespace sys
