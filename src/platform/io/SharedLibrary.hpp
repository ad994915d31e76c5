#pragma once

#include <SDL.h>

#include <initializer_list>
#include <string>

// Opening a shared library at run time, for libraries only some runs need
// (loading them at start costs the dynamic linker's time before the first
// frame). Libraries opened this way stay loaded for the rest of the run.
class SharedLibrary {
public:
    // Opens the first of `files` that loads; `what` names the library in the reason given when none does.
    SharedLibrary(const char* what, std::initializer_list<const char*> files) : what_(what) {
        for (const char* file : files) {
            handle_ = SDL_LoadObject(file);
            if (handle_) return;
        }
        why_ = std::string(what) + " cannot be opened: " + SDL_GetError();
    }

    bool opened() const { return handle_ != nullptr; }
    // Why the library, or the last function asked for, is missing ("" while all is well).
    const std::string& why() const { return why_; }

    // Points `out` at the library's function `name`; false (with the reason in why()) if there is none.
    template <class F>
    bool Find(const char* name, F& out) {
        out = handle_ ? reinterpret_cast<F>(SDL_LoadFunction(handle_, name)) : nullptr;
        if (!out && handle_) why_ = std::string(what_) + " has no " + name;
        return out != nullptr;
    }

private:
    const char* what_;
    void* handle_ = nullptr;
    std::string why_;
};
