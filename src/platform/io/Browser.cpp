/*
 * Passes an address to the handler if one is set, even when the browser is disabled or the address
 * is empty, and otherwise to SDL.
 */
#include "platform/io/Browser.hpp"

#include <SDL.h>

#include "platform/io/Debug.hpp"

bool Browser::Open(std::string_view url) {
    const std::string address(url);
    Debug::Log("Opening {}", address);
    if (handler_) {
        handler_(address);
        return true;
    }
    if (!enabled_ || address.empty()) return false;
    if (SDL_OpenURL(address.c_str()) != 0) {
        Debug::LogWarning("The browser could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}
