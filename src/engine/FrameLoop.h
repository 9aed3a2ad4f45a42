#pragma once

/// The order of one frame. Pacing is the caller's: the window loop keeps to the wall clock, a test does not.
namespace FrameLoop {

enum class Drawing { On, Skipped };

/// Runs one step of 1/30 s. Everything but the picture is the same whether it is drawn or not.
void Step(Drawing drawing = Drawing::On);

/// Runs that many steps without drawing.
void Run(int frames);

} // namespace FrameLoop
