/*
 * Answers geometric questions about 2D boxes and capsules: how far apart two are, whether they
 * touch, where a ray meets one and when a moving one reaches another. Simple pairs, such as two
 * unrotated boxes, take direct formulas. Other pairs are reduced to cores of one, two or four
 * vertices plus a radius; a separating-axis test handles cores that overlap, and a search over
 * vertices and edges handles those that don't. Sweep calls Separate at each step of the move and
 * relies on its signed distance and normal. Nothing here keeps state between calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A quarter turn counter-clockwise, so (1, 0) becomes (0, 1). Length is kept: a unit vector gives
// a unit normal.
glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }

// The convex part of a shape before its radius is added: a point, a segment or a quad.
struct Core {
  // Only the first `count` entries are set. A quad's corners run in order around it, because Edge
  // joins each to the next.
  glm::vec2 v[4];
  int count = 0;
  float radius = 0;
  glm::vec2 centroid{0, 0};
};

Core CoreOf(const Shape& s) {
  Core c;
  if (s.kind == ShapeType::Box) {
    glm::vec2 ax = s.axis * s.half.x, ay = Perp(s.axis) * s.half.y;
    c.v[0] = s.center - ax - ay;
    c.v[1] = s.center + ax - ay;
    c.v[2] = s.center + ax + ay;
    c.v[3] = s.center - ax + ay;
    c.count = 4;
    c.centroid = s.center;
  } else {
    c.v[0] = s.a;
    c.v[1] = s.b;
    // Equal ends must become a single point: as a segment they would have zero length, which Axes
    // could not normalize.
    c.count = s.a == s.b ? 1 : 2;
    c.radius = s.radius;
    c.centroid = (s.a + s.b) * 0.5f;
  }
  return c;
}

// A point counts as one edge with equal ends, so CoreDistance2 still visits it. A segment has one
// edge too, since going back along it would add nothing.
int EdgeCount(const Core& c) { return c.count == 4 ? 4 : 1; }
void Edge(const Core& c, int i, glm::vec2& p0, glm::vec2& p1) {
  p0 = c.v[i];
  p1 = c.count == 1 ? c.v[0] : c.v[(i + 1) % c.count];
}

glm::vec2 ClosestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float l2 = glm::dot(ab, ab);
  // A zero-length segment would divide by zero below.
  if (l2 <= 0) return a;
  float t = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
  return a + ab * t;
}

// Axes whose projections can separate the cores; a point core contributes none.
int Axes(const Core& c, glm::vec2* out) {
  // Opposite sides of a quad are parallel, so two directions stand for all four edges.
  if (c.count == 4) {
    out[0] = glm::normalize(c.v[1] - c.v[0]);
    out[1] = Perp(out[0]);
    return 2;
  }
  // The segment's own direction is needed besides its normal. Two segments on one line, at x 0..1
  // and 2..3, project onto the same spot along the normal, and only the direction shows the space
  // between them.
  if (c.count == 2) {
    out[0] = glm::normalize(c.v[1] - c.v[0]);
    out[1] = Perp(out[0]);
    return 2;
  }
  return 0;
}

void Project(const Core& c, glm::vec2 axis, float& lo, float& hi) {
  lo = hi = glm::dot(c.v[0], axis);
  for (int i = 1; i < c.count; ++i) {
    float d = glm::dot(c.v[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// Separating-axis test of the cores. When they overlap, `axis` (from A towards B) and `depth`
// give the smallest push that parts them.
bool CoresOverlap(const Core& A, const Core& B, glm::vec2& axis, float& depth) {
  glm::vec2 axes[4];
  int n = Axes(A, axes);
  n += Axes(B, axes + n);
  // Two points give no axis to test. They overlap only when they practically coincide, and then
  // any direction parts them, so up is chosen.
  if (n == 0) {
    glm::vec2 d = B.v[0] - A.v[0];
    if (glm::dot(d, d) > 1e-12f) return false;
    axis = {0, 1};
    depth = 0;
    return true;
  }
  depth = kInfinity;
  for (int i = 0; i < n; ++i) {
    float loA, hiA, loB, hiB;
    Project(A, axes[i], loA, hiA);
    Project(B, axes[i], loB, hiB);
    // The comparison is strict, so cores that merely touch count as overlapping with a depth of 0.
    if (hiA < loB || hiB < loA) return false;
    // With A spanning 0..4 and B spanning 3..10, pushing B forward takes 4 - 3 = 1 and pushing it
    // back takes 10 - 0 = 10, so the axis is kept as it is with depth 1. Measuring both ways also
    // gives the right push when one span lies inside the other.
    float pushPositive = hiA - loB;  // move B along +axis
    float pushNegative = hiB - loA;  // move B along -axis
    if (pushPositive <= pushNegative) {
      if (pushPositive < depth) {
        depth = pushPositive;
        axis = axes[i];
      }
    } else if (pushNegative < depth) {
      depth = pushNegative;
      axis = -axes[i];
    }
  }
  return true;
}

// Distance from `q` to the segment p0-p1, with the nearest point and the unit direction from that
// point towards `q`. Inside the segment's span the direction is the edge's own normal, which
// stays exact where rounding of the nearest point would not (long edges, tiny gaps).
float PointSegment(glm::vec2 q, glm::vec2 p0, glm::vec2 p1, glm::vec2& nearest, glm::vec2& dir) {
  glm::vec2 ab = p1 - p0;
  float l2 = glm::dot(ab, ab);
  // Where q projects onto the line: 0 is p0 and 1 is p1. A zero-length segment gets 0 and so falls
  // through to the endpoint case.
  float t = l2 > 0 ? glm::dot(q - p0, ab) / l2 : 0;
  if (t > 0 && t < 1) {
    glm::vec2 en = Perp(ab) / std::sqrt(l2);
    float side = glm::dot(q - p0, en);
    dir = side >= 0 ? en : -en;
    nearest = q - dir * std::abs(side);
    // The result is the squared distance, here as in the endpoint case, so candidates can be
    // compared without taking roots.
    return side * side;
  }
  nearest = t <= 0 ? p0 : p1;
  glm::vec2 d = q - nearest;
  float d2 = glm::dot(d, d);
  // When q sits exactly on the endpoint there is no direction to normalize, so up stands in.
  dir = d2 > 0 ? d / std::sqrt(d2) : glm::vec2(0, 1);
  return d2;
}

// Nearest points of two disjoint cores (in 2D one of them is a vertex of A or of B), with the
// unit normal from A towards B.
float CoreDistance2(const Core& A, const Core& B, glm::vec2& pa, glm::vec2& pb, glm::vec2& normal) {
  float best = kInfinity;
  glm::vec2 nearest, dir;
  // First B's vertices are measured against A's edges, where `dir` already points from A to B. The
  // second pass swaps the roles, so its direction has to be negated.
  for (int e = 0; e < EdgeCount(A); ++e) {
    glm::vec2 p0, p1;
    Edge(A, e, p0, p1);
    for (int i = 0; i < B.count; ++i) {
      float d2 = PointSegment(B.v[i], p0, p1, nearest, dir);
      if (d2 < best) {
        best = d2;
        pa = nearest;
        pb = B.v[i];
        normal = dir;
      }
    }
  }
  for (int e = 0; e < EdgeCount(B); ++e) {
    glm::vec2 p0, p1;
    Edge(B, e, p0, p1);
    for (int i = 0; i < A.count; ++i) {
      float d2 = PointSegment(A.v[i], p0, p1, nearest, dir);
      if (d2 < best) {
        best = d2;
        pa = A.v[i];
        pb = nearest;
        normal = -dir;
      }
    }
  }
  return best;
}

// The vertex lying farthest along `dir`; on a tie the earliest one wins. Separate passes the
// reversed axis to get the vertex of B that reaches deepest into A.
glm::vec2 Support(const Core& c, glm::vec2 dir) {
  glm::vec2 best = c.v[0];
  float bestDot = glm::dot(best, dir);
  for (int i = 1; i < c.count; ++i) {
    float d = glm::dot(c.v[i], dir);
    if (d > bestDot) {
      bestDot = d;
      best = c.v[i];
    }
  }
  return best;
}

bool RayCircle(glm::vec2 o, glm::vec2 d, glm::vec2 c, float r, float maxDistance, float& t,
               glm::vec2& normal) {
  glm::vec2 m = o - c;
  float b = glm::dot(m, d);
  // With a unit `d`, the hit solves t² + 2bt + cc = 0, and the smaller root is the entry point.
  // From (-5, 0) along +x at a circle of radius 2 around the origin, b = -5, cc = 21 and disc = 4,
  // so the hit is at 5 - 2 = 3.
  float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  // The origin is outside and the circle's centre lies behind it, so the ray only gets farther
  // away.
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  float hit = -b - std::sqrt(disc);
  if (hit > maxDistance) return false;
  t = hit;
  normal = (o + d * hit - c) / r;
  return true;
}

// Ray against a segment crossed only from the side its outward normal faces.
bool RaySide(glm::vec2 o, glm::vec2 d, glm::vec2 p0, glm::vec2 p1, glm::vec2 n, float maxDistance,
             float& t) {
  float denom = glm::dot(d, n);
  // A ray parallel to the side or leaving through it is rejected, which also keeps the division
  // below away from zero.
  if (denom >= 0) return false;
  float hit = glm::dot(p0 - o, n) / denom;
  if (hit < 0 || hit > maxDistance) return false;
  glm::vec2 e = p1 - p0;
  // Position of the hit along the side, 0 at p0 and 1 at p1; outside that range the ray crosses
  // the line beyond the side.
  float s = glm::dot(o + d * hit - p0, e) / glm::dot(e, e);
  if (s < 0 || s > 1) return false;
  t = hit;
  return true;
}

}  // namespace

// Only the leading edge moves on each axis. A box spanning 0..1 in x, moved by -3, covers -3..1.
Aabb Aabb::Swept(glm::vec2 delta) const {
  Aabb out = *this;
  (delta.x < 0 ? out.min.x : out.max.x) += delta.x;
  (delta.y < 0 ? out.min.y : out.max.y) += delta.y;
  return out;
}

Shape Shape::Box(glm::vec2 center, glm::vec2 half, float radians) {
  Shape s;
  s.kind = ShapeType::Box;
  s.center = center;
  s.half = glm::abs(half);
  // Quarter turns stay axis-aligned (with the extents swapped), so they keep the fast paths.
  float quarters = radians / (0.5f * 3.14159265358979f);
  float nearest = std::round(quarters);
  if (std::abs(quarters - nearest) < 1e-5f) {
    // An odd number of quarter turns swaps width and height, so half extents (2, 1) become (1, 2).
    // Negative turns leave a remainder of -1, hence the test against 0 and not 1.
    if (static_cast<long>(nearest) % 2 != 0) std::swap(s.half.x, s.half.y);
    s.axisAligned = true;
    s.axis = {1, 0};
  } else {
    s.axisAligned = false;
    s.axis = {std::cos(radians), std::sin(radians)};
  }
  return s;
}

Shape Shape::Circle(glm::vec2 center, float radius) { return Capsule(center, center, radius); }

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
  Shape s;
  s.kind = ShapeType::Capsule;
  s.axisAligned = false;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = std::abs(radius);
  return s;
}

// Both kinds' points are shifted without checking `kind`; extents, axis and radius don't depend on
// position.
Shape Shape::Translated(glm::vec2 delta) const {
  Shape s = *this;
  s.center += delta;
  s.a += delta;
  s.b += delta;
  return s;
}

Aabb Shape::Bounds() const {
  if (kind == ShapeType::Box) {
    if (axisAligned) return {center - half, center + half};
    glm::vec2 ax = glm::abs(axis), ay = glm::abs(Perp(axis));
    // Each world axis collects the reach of both box axes. A box with half extents (1, 1) turned
    // by 45 degrees reaches about 0.707 + 0.707 = 1.414 each way.
    glm::vec2 e = ax * half.x + ay * half.y;
    return {center - e, center + e};
  }
  return {glm::min(a, b) - radius, glm::max(a, b) + radius};
}

namespace {

// Two unrotated boxes: exact and much cheaper than the general path (most level geometry).
Separation SeparateBoxes(const Shape& a, const Shape& b) {
  Separation out;
  glm::vec2 d = b.center - a.center;
  // A zero offset counts as positive, so boxes with the same centre still get a usable normal.
  glm::vec2 sign{d.x < 0 ? -1.0f : 1.0f, d.y < 0 ? -1.0f : 1.0f};
  glm::vec2 overlap = a.half + b.half - glm::abs(d);
  // Where the extents overlap on an axis, the contact lies in the middle of the shared span.
  glm::vec2 lo = glm::max(a.center - a.half, b.center - b.half);
  glm::vec2 hi = glm::min(a.center + a.half, b.center + b.half);
  glm::vec2 mid = (lo + hi) * 0.5f;
  glm::vec2 faceA = a.center + sign * a.half, faceB = b.center - sign * b.half;
  if (overlap.x >= 0 && overlap.y >= 0) {
    // The axis with the least overlap is the shortest way out. Two boxes with half extents (1, 1)
    // and centres (1.5, 0.5) apart overlap by (0.5, 1.5), giving normal (1, 0) and distance -0.5.
    // A tie goes to y.
    bool alongX = overlap.x < overlap.y;
    out.distance = -(alongX ? overlap.x : overlap.y);
    out.normal = alongX ? glm::vec2(sign.x, 0) : glm::vec2(0, sign.y);
    out.pointB = alongX ? glm::vec2(faceB.x, mid.y) : glm::vec2(mid.x, faceB.y);
    out.pointA = out.pointB + out.normal * out.distance;
    return out;
  }
  glm::vec2 gap = glm::max(-overlap, glm::vec2(0));
  out.distance = std::sqrt(glm::dot(gap, gap));
  // At least one gap is above zero here. A gap on one axis gives an exact axis normal; a gap on
  // both is corner to corner, so (3, 4) gives distance 5 and a normal of 0.6 and 0.8 with the
  // signs applied.
  out.normal = gap.x == 0 ? glm::vec2(0, sign.y)
               : gap.y == 0 ? glm::vec2(sign.x, 0)
                            : gap * sign / out.distance;
  out.pointA = {gap.x > 0 ? faceA.x : mid.x, gap.y > 0 ? faceA.y : mid.y};
  out.pointB = {gap.x > 0 ? faceB.x : mid.x, gap.y > 0 ? faceB.y : mid.y};
  return out;
}

// A circle against an unrotated box, normal from the box towards the circle.
Separation SeparateBoxCircle(const Shape& box, const Shape& circle) {
  Separation out;
  glm::vec2 local = circle.a - box.center;
  glm::vec2 clamped = glm::clamp(local, -box.half, box.half);
  // Clamping changed nothing, so the circle's centre is inside the box or on its edge and there is
  // no offset to take a normal from. The nearest face is used instead: with half extents (2, 1),
  // centre (1.5, 0) and radius 1, the right face is 0.5 away and the distance is -1.5.
  if (clamped == local) {
    glm::vec2 inside = box.half - glm::abs(local);
    bool alongX = inside.x < inside.y;
    glm::vec2 n = alongX ? glm::vec2(local.x < 0 ? -1.0f : 1.0f, 0)
                         : glm::vec2(0, local.y < 0 ? -1.0f : 1.0f);
    out.normal = n;
    out.distance = -((alongX ? inside.x : inside.y) + circle.radius);
    out.pointA = box.center + (alongX ? glm::vec2(n.x * box.half.x, local.y)
                                      : glm::vec2(local.x, n.y * box.half.y));
    out.pointB = circle.a - n * circle.radius;
    return out;
  }
  glm::vec2 diff = local - clamped;
  float d = std::sqrt(glm::dot(diff, diff));
  out.normal = diff.x == 0 ? glm::vec2(0, diff.y < 0 ? -1.0f : 1.0f)
               : diff.y == 0 ? glm::vec2(diff.x < 0 ? -1.0f : 1.0f, 0)
                             : diff / d;
  // This can still be negative: the centre is outside the box, but the rim may reach in.
  out.distance = d - circle.radius;
  out.pointA = box.center + clamped;
  out.pointB = circle.a - out.normal * circle.radius;
  return out;
}

// Turns a result for (b, a) into one for (a, b). The distance is the same from either side.
Separation Flipped(Separation s) {
  std::swap(s.pointA, s.pointB);
  s.normal = -s.normal;
  return s;
}

}  // namespace

Separation Separate(const Shape& sa, const Shape& sb) {
  const bool boxA = sa.kind == ShapeType::Box && sa.axisAligned;
  const bool boxB = sb.kind == ShapeType::Box && sb.axisAligned;
  if (boxA && boxB) return SeparateBoxes(sa, sb);
  if (boxA && sb.IsCircle()) return SeparateBoxCircle(sa, sb);
  if (boxB && sa.IsCircle()) return Flipped(SeparateBoxCircle(sb, sa));
  Core A = CoreOf(sa), B = CoreOf(sb);
  Separation out;
  glm::vec2 axis;
  float depth;
  if (CoresOverlap(A, B, axis, depth)) {
    out.normal = axis;
    // Pushing by `depth` only brings the cores into touch; the rounded margins then need both
    // radii on top.
    out.distance = -(depth + A.radius + B.radius);
    out.pointB = Support(B, -axis) - axis * B.radius;
    out.pointA = out.pointB + axis * out.distance;
    return out;
  }
  glm::vec2 pa, pb;
  // The cores are apart, but the radii may still overlap. Cores 1 apart with radii of 0.75 each
  // give -0.5, and the normal remains well defined because it comes from the cores.
  float d = std::sqrt(CoreDistance2(A, B, pa, pb, out.normal));
  out.distance = d - A.radius - B.radius;
  out.pointA = pa + out.normal * A.radius;
  out.pointB = pb - out.normal * B.radius;
  return out;
}

// Tries the cheap cases first and compares squared distances, so no normal or contact point is
// worked out. The comparisons include equality, which makes touching count.
bool Overlaps(const Shape& sa, const Shape& sb) {
  const bool boxA = sa.kind == ShapeType::Box, boxB = sb.kind == ShapeType::Box;
  if (boxA && boxB && sa.axisAligned && sb.axisAligned) {
    glm::vec2 d = glm::abs(sa.center - sb.center);
    return d.x <= sa.half.x + sb.half.x && d.y <= sa.half.y + sb.half.y;
  }
  const bool circleA = !boxA && sa.a == sa.b, circleB = !boxB && sb.a == sb.b;
  if ((circleA && boxB && sb.axisAligned) || (circleB && boxA && sa.axisAligned)) {
    const Shape& circle = circleA ? sa : sb;
    const Shape& box = circleA ? sb : sa;
    glm::vec2 d = glm::abs(circle.a - box.center);
    // Distance past the box's faces on each axis, 0 where the centre lies within the extents, so a
    // centre inside the box passes for any radius.
    glm::vec2 outside = glm::max(d - box.half, glm::vec2(0));
    return glm::dot(outside, outside) <= circle.radius * circle.radius;
  }
  if (circleA && circleB) {
    glm::vec2 d = sa.a - sb.a;
    float r = sa.radius + sb.radius;
    return glm::dot(d, d) <= r * r;
  }
  Core A = CoreOf(sa), B = CoreOf(sb);
  glm::vec2 axis;
  float depth;
  if (CoresOverlap(A, B, axis, depth)) return true;
  float r = A.radius + B.radius;
  // Without radii, disjoint cores are the shapes themselves, so the distance search can be
  // skipped.
  if (r <= 0) return false;
  glm::vec2 pa, pb, n;
  return CoreDistance2(A, B, pa, pb, n) <= r * r;
}

// The point is treated as a circle of radius 0, so a point on the outline counts as contained.
bool ContainsPoint(const Shape& s, glm::vec2 p) { return Overlaps(s, Shape::Circle(p, 0)); }

bool Raycast(const Shape& s, glm::vec2 o, glm::vec2 d, float maxDistance, float& distance,
             glm::vec2& normal) {
  if (s.kind == ShapeType::Box) {
    glm::vec2 ay = Perp(s.axis);
    glm::vec2 rel = o - s.center;
    // The ray is expressed in the box's own axes, where a rotated box becomes two plain spans, -h
    // to h.
    float lo[2] = {glm::dot(rel, s.axis), glm::dot(rel, ay)};
    float ld[2] = {glm::dot(d, s.axis), glm::dot(d, ay)};
    float h[2] = {s.half.x, s.half.y};
    if (std::abs(lo[0]) < h[0] && std::abs(lo[1]) < h[1]) return false;
    float tEnter = -kInfinity, tExit = kInfinity;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 2; ++i) {
      // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
      // them, and otherwise they put no limit on it.
      if (std::abs(ld[i]) < 1e-12f) {
        if (std::abs(lo[i]) > h[i]) return false;
        continue;
      }
      float t0 = (-h[i] - lo[i]) / ld[i], t1 = (h[i] - lo[i]) / ld[i];
      // Moving along +axis enters through the face whose normal is -axis.
      float sign = -1;
      if (t0 > t1) {
        std::swap(t0, t1);
        sign = 1;
      }
      // The ray is in the box once it is within both spans, so the latest entry counts, together
      // with the earliest exit. For h = 1, a start at -5 and direction 1, the span is entered at 4
      // and left at 6.
      if (t0 > tEnter) {
        tEnter = t0;
        enterAxis = i;
        enterSign = sign;
      }
      tExit = std::min(tExit, t1);
    }
    // Entering one span after leaving the other means the ray passes by a corner. A negative entry
    // means the box is not ahead of the origin.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
    distance = tEnter;
    normal = (enterAxis == 0 ? s.axis : ay) * enterSign;
    return true;
  }
  if (s.a == s.b) return RayCircle(o, d, s.a, s.radius, maxDistance, distance, normal);
  glm::vec2 c = ClosestOnSegment(o, s.a, s.b);
  if (glm::dot(o - c, o - c) <= s.radius * s.radius) return false;
  bool hit = false;
  // Each part of the outline is tested only up to the nearest hit so far. A hit on the inner half
  // of an end circle therefore gives way to the nearer point where the ray entered the capsule.
  float best = maxDistance;
  glm::vec2 n = Perp(glm::normalize(s.b - s.a));
  float t;
  glm::vec2 cn;
  for (glm::vec2 end : {s.a, s.b})
    if (RayCircle(o, d, end, s.radius, best, t, cn)) {
      best = t;
      normal = cn;
      hit = true;
    }
  for (float side : {1.0f, -1.0f}) {
    glm::vec2 off = n * (side * s.radius);
    if (RaySide(o, d, s.a + off, s.b + off, n * side, best, t)) {
      best = t;
      normal = n * side;
      hit = true;
    }
  }
  if (hit) distance = best;
  return hit;
}

bool Sweep(const Shape& moving, glm::vec2 delta, const Shape& target, float gap, float& t,
           glm::vec2& normal) {
  if (glm::dot(delta, delta) <= 1e-14f) return false;
  // Conservative advancement: the distance along a straight move is convex, so stepping by
  // distance over closing speed never passes the first contact and converges fast.
  constexpr float kTolerance = 1e-4f;
  float at = 0;
  for (int iteration = 0; iteration < 24; ++iteration) {
    Separation s = Separate(iteration == 0 ? moving : moving.Translated(delta * at), target);
    // How much distance is closed per whole `delta`. With delta (10, 0) and a target 4 ahead,
    // closing is 10 and the first step goes to 4 / 10 = 0.4, where the next pass finds the
    // contact.
    float closing = glm::dot(delta, s.normal);
    float dist = s.distance - gap;
    if (dist <= kTolerance) {
      // Already within the gap but moving away or sliding along: not a hit, so a resting shape can
      // leave or glide over a surface.
      if (closing <= 1e-9f) return false;
      t = at;
      normal = -s.normal;
      return true;
    }
    // Since the distance is convex along the move, once it stops shrinking it will not shrink
    // later.
    if (closing <= 1e-9f) return false;
    at += dist / closing;
    if (at > 1) return false;
    normal = -s.normal;
  }
  // The steps ran out while still closing in. The fraction reached is reported as the hit, with
  // the last step's normal, so the mover stops short of the target and doesn't pass through.
  t = at;
  return true;
}

}  // namespace engine
