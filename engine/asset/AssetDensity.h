#pragma once

namespace engine {

// The image sets drawn for screens of different density: the 1x set in the asset folders
// themselves, a denser one in their "2x/" or "3x/" folder under the same names, made whole by
// its "density.txt". Positions, sizes and touches stay in points at every density.
constexpr int kMaxAssetDensity = 3;

// The set a surface of `pixelsPerPoint` asks for: the densest one it is more than a quarter of
// a point denser than the set below (1.3 wants 2, 2.25 wants 2), from 1 to kMaxAssetDensity.
[[nodiscard]] int wantedAssetDensity(float pixelsPerPoint);

// Chooses the set the run draws with, once at start, before anything loads: the one the
// surface asks for when it is there, else the nearest one that is (the denser of two as near),
// with a log line. Returns its density; the file utilities look in its folder first from then.
// The hosts call it with their drawing surface's pixels per point (the window's, the Android
// surface's, the browser's device pixel ratio).
int useAssetDensityFor(float pixelsPerPoint);
// The same choice for a density asked for by name (1 to kMaxAssetDensity).
int useAssetDensity(int density);

}  // namespace engine
