/*
 * Forwards both captures to the current Graphics; when there is none, the && short-circuits and
 * the result is false.
 */
#include "platform/render/ScreenCapture.hpp"

#include "platform/render/Graphics.hpp"

bool ScreenCapture::CaptureScreenshotIntoTexture(Texture& target) {
    Graphics* g = Graphics::current();
    return g && g->CopyFrameTo(target);
}

bool ScreenCapture::CaptureScreenshot(const std::string& file) {
    Graphics* g = Graphics::current();
    return g && g->SaveFramePNG(file);
}
