/*
 * Appends triangles to the caller's flat vertex list and builds the outlines that feed it.
 * FillPolygon brings either winding to positive area, then emits a fan or clips ears. StrokePath
 * works out one offset per path vertex, then spans each segment with two triangles. The outline
 * functions return points around the origin, and SegmentsFor picks a point count from the size on
 * screen.
 */
#include "app/draw/Tessellate.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Valdrin::Draw {

namespace {

constexpr float kPi = 3.14159265358979f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive when counter-clockwise in a y-up frame. j starts at the last point so
// that the closing edge counts too.
float SignedArea(const std::vector<glm::vec2>& p) {
  float area = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross(p[j], p[i]);
  return area * 0.5f;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

void FillPolygon(const std::vector<glm::vec2>& polygon, std::vector<glm::vec2>& triangles) {
  size_t n = polygon.size();
  if (n < 3) return;
  float area = SignedArea(polygon);
  if (std::abs(area) < 1e-9f) return;
  std::vector<size_t> idx(n);
  // The tests below take a left turn as convex, so clockwise input is walked backwards: 3, 2, 1, 0
  // for four points.
  for (size_t i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;  // counter-clockwise
  // Convex polygons (most shapes) are a fan; ear clipping only when needed.
  bool convex = true;
  for (size_t i = 0; i < n && convex; ++i) {
    glm::vec2 a = polygon[idx[i]], b = polygon[idx[(i + 1) % n]], c = polygon[idx[(i + 2) % n]];
    convex = Cross(b - a, c - b) >= 0;
  }
  if (convex) {
    for (size_t i = 1; i + 1 < n; ++i) {
      triangles.push_back(polygon[idx[0]]);
      triangles.push_back(polygon[idx[i]]);
      triangles.push_back(polygon[idx[i + 1]]);
    }
    return;
  }
  // Bounds the search, since a self-crossing outline may run out of ears and the loop would never
  // end.
  size_t guard = n * n;
  size_t i = 0;
  while (idx.size() > 3 && guard-- > 0) {
    size_t m = idx.size();
    size_t ia = idx[(i + m - 1) % m], ib = idx[i % m], ic = idx[(i + 1) % m];
    glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
    bool ear = Cross(b - a, c - b) > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      size_t v = idx[k];
      if (v == ia || v == ib || v == ic) continue;
      if (InTriangle(polygon[v], a, b, c)) ear = false;
    }
    if (ear) {
      triangles.push_back(a);
      triangles.push_back(b);
      triangles.push_back(c);
      idx.erase(idx.begin() + static_cast<long>(i % m));
    } else {
      ++i;
    }
  }
  if (idx.size() == 3) {
    triangles.push_back(polygon[idx[0]]);
    triangles.push_back(polygon[idx[1]]);
    triangles.push_back(polygon[idx[2]]);
  }
}

void StrokePath(const std::vector<glm::vec2>& path, bool closed, float width, std::vector<glm::vec2>& triangles) {
  std::vector<glm::vec2> p;
  // Repeated points are dropped because normalising a zero-length segment gives NaN; a closed
  // path's repeated end goes for the same reason.
  for (glm::vec2 v : path)
    if (p.empty() || glm::length(v - p.back()) > 1e-6f) p.push_back(v);
  if (closed && p.size() > 2 && glm::length(p.front() - p.back()) <= 1e-6f) p.pop_back();
  size_t n = p.size();
  if (n < 2 || width <= 0) return;
  float half = width * 0.5f;
  auto normal = [&](size_t a, size_t b) {
    glm::vec2 d = glm::normalize(p[b] - p[a]);
    return glm::vec2(-d.y, d.x);
  };
  // Offset of each vertex along its mitre.
  std::vector<glm::vec2> offset(n);
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    glm::vec2 nPrev = hasPrev ? normal((i + n - 1) % n, i) : glm::vec2(0);
    glm::vec2 nNext = hasNext ? normal(i, (i + 1) % n) : glm::vec2(0);
    if (!hasPrev) nPrev = nNext;
    if (!hasNext) nNext = nPrev;
    glm::vec2 m = nPrev + nNext;
    float len = glm::length(m);
    // The path doubles back here, so the two normals cancel and leave no mitre direction.
    if (len < 1e-4f) {
      offset[i] = nNext * half;
      continue;
    }
    m /= len;
    // k is the cosine of half the turn, so dividing by it keeps the edges half a width from the
    // path. A right angle at width 2 gives 1 / 0.707 = 1.41; the 0.5 floor caps the offset at one
    // full width.
    float k = glm::dot(m, nNext);
    offset[i] = m * (half / std::max(k, 0.5f));  // limit mitres on sharp corners
  }
  size_t segments = closed ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    size_t a = s, b = (s + 1) % n;
    glm::vec2 a0 = p[a] + offset[a], a1 = p[a] - offset[a], b0 = p[b] + offset[b], b1 = p[b] - offset[b];
    triangles.insert(triangles.end(), {a0, a1, b0, b0, a1, b1});
  }
}

std::vector<glm::vec2> EllipsePoints(glm::vec2 half, int segments) {
  std::vector<glm::vec2> pts;
  pts.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    pts.push_back({half.x * std::cos(a), half.y * std::sin(a)});
  }
  return pts;
}

std::vector<glm::vec2> RoundedRectPoints(glm::vec2 half, float radius, int segmentsPerCorner) {
  // A radius above the shorter half side is cut to it: half (10, 4) with radius 6 gives r = 4.
  float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  if (r <= 0) return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  std::vector<glm::vec2> pts;
  const glm::vec2 centres[] = {{half.x - r, -half.y + r}, {half.x - r, half.y - r}, {-half.x + r, half.y - r},
                               {-half.x + r, -half.y + r}};
  for (int c = 0; c < 4; ++c) {
    float start = -kPi / 2 + c * kPi / 2;
    // Both ends of each arc are included, so a corner has segmentsPerCorner + 1 points and the
    // straight sides join the arcs.
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      float a = start + (kPi / 2) * i / segmentsPerCorner;
      pts.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
  }
  return pts;
}

// Radius 50 gives 30 segments.
int SegmentsFor(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels * 0.6f), 12, 72); }

}  // namespace Valdrin::Draw
