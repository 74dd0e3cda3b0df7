/*
 * Checks the matrix, vector and ray helpers against results worked out by hand. Vectors are rows
 * multiplied from the left, so translation sits in the fourth row and a later operation is
 * appended on the right. Most functions write through an output pointer, and some tests pass an
 * operand as that output. Comparisons allow a small tolerance where rounding is expected.
 */
#include "engine/D3DMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SharedProcess.h"

namespace d3dmath_test {

constexpr float kPi = 3.14159265f;

void ExpectNear(const D3DXVECTOR3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// Starts from the identity because Common_Translate() adds to the matrix it is given.
D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  Common_Translate(&m, x, y, z);
  return m;
}

// An invertible matrix, determinant -6, whose last column is not 0, 0, 0, 1. A shortcut that holds
// only for rigid or affine matrices would give wrong results on it.
D3DXMATRIX Sample() {
  return D3DXMATRIX(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 5, -2, 3, 1);
}

SHARES_A_PROCESS(D3DMath);

// The output is the left operand in one call and the right operand in the other. Writing elements
// before the operands are fully read would mix old and new values.
TEST(D3DMath, MultiplyIntoAnOperandUsesTheWholeProduct) {
  const D3DXMATRIX a = Sample();
  const D3DXMATRIX b = Translation(1, 2, 3) * D3DXMATRIX(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  const D3DXMATRIX expected = a * b;
  D3DXMATRIX m = a;
  D3DXMatrixMultiply(&m, &m, &b);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m.m[i], expected.m[i]) << i;
  D3DXMATRIX n = b;
  D3DXMatrixMultiply(&n, &a, &n);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(n.m[i], expected.m[i]) << i;
}

TEST(D3DMath, InverseUndoesTheMatrix) {
  D3DXMATRIX inv;
  const D3DXMATRIX t = Translation(1, 2, 3);
  D3DXMatrixInverse(&inv, nullptr, &t);
  const D3DXMATRIX back = Translation(-1, -2, -3);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(inv.m[i], back.m[i], 1e-6f) << i;

  const D3DXMATRIX a = Sample();
  D3DXMatrixInverse(&inv, nullptr, &a);
  const D3DXMATRIX product = a * inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << c;
  // The determinant of an inverse is the reciprocal of the original's: -6 against -1/6.
  EXPECT_NEAR(D3DXMatrixfDeterminant(&a), 1.0f / D3DXMatrixfDeterminant(&inv), 1e-3f);

  // The second row is twice the first, so the determinant is 0. The inverse then holds values that
  // are not finite, which is how a caller can tell.
  const D3DXMATRIX singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1);
  D3DXMatrixInverse(&inv, nullptr, &singular);
  EXPECT_FALSE(std::isfinite(inv._11));
}

TEST(D3DMath, TransformsFollowRowVectors) {
  const D3DXVECTOR3 p(1, 2, 3);
  D3DXVECTOR3 out;
  const D3DXMATRIX t = Translation(10, 20, 30);
  D3DXVec3TransformCoord(&out, &p, &t);
  ExpectNear(out, 11, 22, 33);
  D3DXVECTOR3 rigid;
  D3DXVec3RigidTransformCoord(&rigid, &p, &t);
  ExpectNear(rigid, 11, 22, 33);
  // A normal is a direction, so the translation must not touch it.
  D3DXVec3TransformNormal(&out, &p, &t);
  ExpectNear(out, 1, 2, 3);

  // A perspective matrix puts z into w: the coordinate is divided by it.
  D3DXMATRIX persp;
  D3DXMatrixIdentity(&persp);
  persp._34 = 1.0f;
  persp._44 = 0.0f;
  D3DXVec3TransformCoord(&out, &p, &persp);
  ExpectNear(out, 1.0f / 3, 2.0f / 3, 1.0f);

  D3DXMATRIX r;
  D3DXMatrixIdentity(&r);
  // A quarter turn about y takes +x to -z, which fixes the sign of the rotation.
  Common_Rotate(&r, 0, kPi / 2, 0);
  const D3DXVECTOR3 x(1, 0, 0);
  D3DXVec3TransformCoord(&out, &x, &r);
  ExpectNear(out, 0, 0, -1);
}

TEST(D3DMath, ScaleTranslateAndRigidBlend) {
  D3DXMATRIX m = Translation(1, 2, 3);
  Common_Scale(&m, 2, 3, 4);
  const D3DXVECTOR3 zero;
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &zero, &m);
  ExpectNear(out, 2, 6, 12);  // translated, then scaled

  const D3DXMATRIX a = Translation(0, 0, 0);
  const D3DXMATRIX b = Translation(10, 20, 30);
  D3DXMATRIX mid;
  // The last two arguments are the weights of a and b, so x is 0.75 * 0 + 0.25 * 10 = 2.5. The
  // last column must stay 0 and 1 for the result to remain a rigid transform.
  D3DXRigidMatrixLerp(&mid, &a, &b, 0.75f, 0.25f);
  EXPECT_FLOAT_EQ(mid._41, 2.5f);
  EXPECT_FLOAT_EQ(mid._11, 1.0f);
  EXPECT_FLOAT_EQ(mid._44, 1.0f);
  EXPECT_FLOAT_EQ(mid._14, 0.0f);
}

TEST(D3DMath, VectorHelpers) {
  const D3DXVECTOR3 a(1, 0, 0), b(0, 1, 0);
  D3DXVECTOR3 c;
  D3DXVec3Cross(&c, &a, &b);
  ExpectNear(c, 0, 0, 1);
  // Swapping the operands turns the cross product round.
  ExpectNear(b.cross3(a), 0, 0, -1);
  const D3DXVECTOR3 v(3, 4, 0);
  EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 5.0f);
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, &v);
  ExpectNear(n, 0.6f, 0.8f, 0);
  D3DXVec3Lerp(&n, &a, &v, 0.5f);
  ExpectNear(n, 2, 2, 0);
  ExpectNear(v / 2.0f, 1.5f, 2, 0);
}

struct RayCase {
  const char* name;
  D3DXVECTOR3 orig, dir;
  bool hit;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayTriangle : public ::testing::TestWithParam<RayCase> {};

// A right triangle in the plane z = 0: a point is inside when x and y are not negative and x + y
// is at most 1.
const D3DXVECTOR3 kA(0, 0, 0), kB(1, 0, 0), kC(0, 1, 0);

SHARES_A_PROCESS(RayTriangle);

TEST_P(RayTriangle, BothTestsAgree) {
  const RayCase& c = GetParam();
  // A marker value, so that a miss which still writes the output is noticed.
  D3DXVECTOR3 hit(-7, -7, -7);
  EXPECT_EQ(IntersectTriangle(c.orig, c.dir, kA, kB, kC, hit), c.hit);
  // The other winding answers the same.
  D3DXVECTOR3 hit2;
  EXPECT_EQ(IntersectTriangle(c.orig, c.dir, kA, kC, kB, hit2), c.hit);
  float u = -1, v = -1, dist = -1;
  EXPECT_EQ(D3DXIntersectTri(&kA, &kB, &kC, &c.orig, &c.dir, &u, &v, &dist), c.hit);
  if (c.hit) {
    // u weighs corner B and v corner C. The distance counts in lengths of the direction, which
    // need not be a unit vector: in "through_vertex" it is 2.5, since 5 - 2 * 2.5 = 0.
    const D3DXVECTOR3 viaWeights = kA + (kB - kA) * u + (kC - kA) * v;
    ExpectNear(viaWeights, hit.x, hit.y, hit.z);
    ExpectNear(c.orig + c.dir * dist, hit.x, hit.y, hit.z);
  } else {
    ExpectNear(hit, -7, -7, -7);  // not written on a miss
  }
}

// Vertices and edges count as hits. A ray lying in the plane misses even though it crosses the
// triangle, and a triangle behind the origin misses because the distance would be -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTriangle,
    ::testing::Values(RayCase{"inside", {0.25f, 0.25f, 5}, {0, 0, -1}, true},
                      RayCase{"through_vertex", {1, 0, 5}, {0, 0, -2}, true},
                      RayCase{"on_edge", {0.5f, 0.5f, -3}, {0, 0, 1}, true},
                      RayCase{"outside", {1, 1, 5}, {0, 0, -1}, false},
                      RayCase{"in_plane", {-1, 0.2f, 0}, {1, 0, 0}, false},
                      RayCase{"behind_origin", {0.25f, 0.25f, 5}, {0, 0, 1}, false}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

}  // namespace d3dmath_test
