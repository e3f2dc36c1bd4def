#pragma once

#include <vector>

#include <glm/vec2.hpp>

// Turning the draw list's shapes into triangles for a triangle rasteriser (SDL_RenderGeometry).
// Triangles come out as flat vertex lists, three vertices each.
namespace Valdrin::Draw {

// A simple polygon (convex or not, either winding) by ear clipping; degenerate input gives none.
void FillPolygon(const std::vector<glm::vec2>& polygon, std::vector<glm::vec2>& triangles);
// A band `width` wide centred on the path, with mitred joins (bevelled where very sharp).
void StrokePath(const std::vector<glm::vec2>& path, bool closed, float width, std::vector<glm::vec2>& triangles);

// Outlines centred on the origin, counter-clockwise in a y-up frame.
std::vector<glm::vec2> EllipsePoints(glm::vec2 half, int segments);
std::vector<glm::vec2> RoundedRectPoints(glm::vec2 half, float radius, int segmentsPerCorner);
// Segments for a curve of this radius in pixels: smooth but not wasteful.
int SegmentsFor(float radiusPixels);

}  // namespace Valdrin::Draw
