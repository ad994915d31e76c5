#pragma once

// What a tween does at the end of each loop when it has loops left.
enum class LoopType {
    Restart,  // jumps back to the start value and plays forward again
    Yoyo,     // plays backward to the start value, then forward again, and so on
};

// How a path tween joins its points.
enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a Catmull-Rom curve sampled with a number of steps per segment
};
