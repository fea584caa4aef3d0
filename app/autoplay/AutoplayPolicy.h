#pragma once
// How the autoplay bot plays (--policy): the planning bot, which reads the crowd and plans its way, or
// a newcomer's way of playing, which keeps the finger down, runs round a wide circle and lifts it once
// the wave's gauge is full.
namespace app {

enum class AutoplayPolicy { Planning, Naive };

}  // namespace app
