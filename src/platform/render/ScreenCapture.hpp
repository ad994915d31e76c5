#pragma once

#include <string>

class Texture;

// Screen capture for game code. The last drawn frame stays available until the
// next one is drawn, so a task that waits for the end of the frame and then
// captures gets the frame just shown. Without a renderer (headless runs with
// no screenshot) these do nothing and return false.
class ScreenCapture {
public:
    // Copies the last frame (the letterboxed view) into `target`, a texture made
    // with Texture::CreateRenderTarget; scaled if its size differs.
    static bool CaptureScreenshotIntoTexture(Texture& target);
    // Writes the last frame to a PNG file.
    static bool CaptureScreenshot(const std::string& file);
};
