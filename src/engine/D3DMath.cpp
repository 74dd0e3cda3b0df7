/*
 * Does the vector and matrix arithmetic on plain floats with no shared state, so calls need no set
 * order. Functions with an out argument finish computing before they store through it, so out may
 * also be one of the inputs. The determinant and the inverse work from one set of 2 x 2 minors,
 * and both ray tests call one intersection core. That core leaves its results undivided, so a miss
 * costs no division and each caller divides just for what it returns.
 */
#include "engine/D3DMath.h"

#include <cmath>

// The operand order sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the two
// gives (0, 0, -1).
D3DXVECTOR3 D3DXVECTOR3::cross3(const D3DXVECTOR3& b) const {
  return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
}

D3DXMATRIX::D3DXMATRIX() {
  for (float& e : m) e = 0.0f;
}

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : m{m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44} {}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& b) const {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i * 4 + j] = m[i * 4 + 0] * b.m[0 * 4 + j] + m[i * 4 + 1] * b.m[1 * 4 + j] +
                       m[i * 4 + 2] * b.m[2 * 4 + j] + m[i * 4 + 3] * b.m[3 * 4 + j];
    }
  }
  return r;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& b) {
  *this = *this * b;
  return *this;
}

D3DXMATRIX D3DXMATRIX::operator*(float f) const {
  D3DXMATRIX r;
  for (int i = 0; i < 16; ++i) r.m[i] = m[i] * f;
  return r;
}

D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& b) const {
  D3DXMATRIX r;
  for (int i = 0; i < 16; ++i) r.m[i] = m[i] + b.m[i];
  return r;
}

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = a->cross3(*b);
  return out;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

// A zero vector has no direction: its elements come out as not a number, because 0 is multiplied
// by 1 / 0.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  *out = *v * (1.0f / D3DXVec3Length(v));
  return out;
}

// s is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance past b.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float s) {
  *out = *a + (*b - *a) * s;
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  // The homogeneous divisor, taken from the fourth column. With 0, 0, 0, 1 there it is 1 and the
  // division changes nothing; under a projection, x = 4 with w = 2 ends at 2.
  const float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  D3DXVECTOR3 r;
  D3DXVec3RigidTransformCoord(&r, v, m);
  *out = r / w;
  return out;
}

// Leaves the fourth column unread and does not divide, so it agrees with D3DXVec3TransformCoord
// only for matrices whose fourth column is 0, 0, 0, 1.
D3DXVECTOR3* D3DXVec3RigidTransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const D3DXVECTOR3 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41,
                      v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42,
                      v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43);
  *out = r;
  return out;
}

// The fourth row stays out of x, y and z, so a translation does not move a direction. The length
// is not restored: a matrix that scales by 2 doubles it.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const float inv = 1.0f / (v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44);
  const D3DXVECTOR3 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31, v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
                      v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
  *out = r * inv;
  return out;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX();
  out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  *out = *a * *b;  // formed in full before it is stored, so out may alias a or b
  return out;
}

namespace {

// The twelve 2 x 2 minors of the first two rows (s) and of the last two
// rows (c), from which both the determinant and the adjugate are formed.
struct Minors {
  // Both arrays list the column pairs in the same order: 12, 13, 14, 23, 24, 34. DeterminantOf and
  // the inverse rely on it.
  float s[6];
  float c[6];
};

Minors MinorsOf(const D3DXMATRIX& a) {
  Minors r;
  r.s[0] = a._11 * a._22 - a._21 * a._12;
  r.s[1] = a._11 * a._23 - a._21 * a._13;
  r.s[2] = a._11 * a._24 - a._21 * a._14;
  r.s[3] = a._12 * a._23 - a._22 * a._13;
  r.s[4] = a._12 * a._24 - a._22 * a._14;
  r.s[5] = a._13 * a._24 - a._23 * a._14;
  r.c[5] = a._33 * a._44 - a._43 * a._34;
  r.c[4] = a._32 * a._44 - a._42 * a._34;
  r.c[3] = a._32 * a._43 - a._42 * a._33;
  r.c[2] = a._31 * a._44 - a._41 * a._34;
  r.c[1] = a._31 * a._43 - a._41 * a._33;
  r.c[0] = a._31 * a._42 - a._41 * a._32;
  return r;
}

float DeterminantOf(const Minors& n) {
  // Expansion along the first two rows: s[i] meets c[5 - i], the minor of the two columns it
  // leaves out, and pairs 13 and 24 take the minus sign.
  return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
         n.s[5] * n.c[0];
}

}  // namespace

float D3DXMatrixfDeterminant(const D3DXMATRIX* m) { return DeterminantOf(MinorsOf(*m)); }

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* /*det*/, const D3DXMATRIX* m) {
  const D3DXMATRIX& a = *m;
  const Minors n = MinorsOf(a);
  const float* s = n.s;
  const float* c = n.c;
  // The adjugate, already transposed, so dividing by the determinant completes the inverse. For a
  // diagonal of 2, 1, 1, 1, s[0] is 2 and c[5] is 1, so the determinant is 2; the first element
  // here is 1 and ends as 0.5.
  const D3DXMATRIX adj(
      a._22 * c[5] - a._23 * c[4] + a._24 * c[3], -a._12 * c[5] + a._13 * c[4] - a._14 * c[3],
      a._42 * s[5] - a._43 * s[4] + a._44 * s[3], -a._32 * s[5] + a._33 * s[4] - a._34 * s[3],
      -a._21 * c[5] + a._23 * c[2] - a._24 * c[1], a._11 * c[5] - a._13 * c[2] + a._14 * c[1],
      -a._41 * s[5] + a._43 * s[2] - a._44 * s[1], a._31 * s[5] - a._33 * s[2] + a._34 * s[1],
      a._21 * c[4] - a._22 * c[2] + a._24 * c[0], -a._11 * c[4] + a._12 * c[2] - a._14 * c[0],
      a._41 * s[4] - a._42 * s[2] + a._44 * s[0], -a._31 * s[4] + a._32 * s[2] - a._34 * s[0],
      -a._21 * c[3] + a._22 * c[1] - a._23 * c[0], a._11 * c[3] - a._12 * c[1] + a._13 * c[0],
      -a._41 * s[3] + a._42 * s[1] - a._43 * s[0], a._31 * s[3] - a._32 * s[1] + a._33 * s[0]);
  *out = adj * (1.0f / DeterminantOf(n));
  return out;
}

// The weights are used as given and need not add up to 1. Rows are blended element by element and
// not made unit length again: halfway between turns of 0 and 90 degrees about z, the first row is
// (0.5, 0.5, 0), about 0.71 long.
D3DXMATRIX* D3DXRigidMatrixLerp(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b, float wa, float wb) {
  D3DXMATRIX r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) r(row, col) = (*a)(row, col) * wa + (*b)(row, col) * wb;
  }
  // The fourth column is set, not blended, so the result stays affine whatever the weights are.
  r._14 = r._24 = r._34 = 0.0f;
  r._44 = 1.0f;
  *out = r;
  return out;
}

// Equals multiplying by a translation matrix on the right as long as the fourth column is 0, 0, 0,
// 1.
void Common_Translate(D3DXMATRIX* m, float x, float y, float z) {
  m->_41 += x;
  m->_42 += y;
  m->_43 += z;
}

// Scales columns, which applies the scale after m, so the translation row grows too: an x offset
// of 10 scaled by 2 becomes 20.
void Common_Scale(D3DXMATRIX* m, float x, float y, float z) {
  for (int row = 0; row < 4; ++row) {
    (*m)(row, 0) *= x;
    (*m)(row, 1) *= y;
    (*m)(row, 2) *= z;
  }
}

// Angles are in radians. The turns follow what m already does, first about x, then y, then z, and
// they swing its translation round the origin as well. A z angle of 90 degrees takes (1, 0, 0) to
// (0, 1, 0).
void Common_Rotate(D3DXMATRIX* m, float ax, float ay, float az) {
  const float cx = std::cos(ax), sx = std::sin(ax);
  const float cy = std::cos(ay), sy = std::sin(ay);
  const float cz = std::cos(az), sz = std::sin(az);
  const D3DXMATRIX rx(1, 0, 0, 0, 0, cx, sx, 0, 0, -sx, cx, 0, 0, 0, 0, 1);
  const D3DXMATRIX ry(cy, 0, -sy, 0, 0, 1, 0, 0, sy, 0, cy, 0, 0, 0, 0, 1);
  const D3DXMATRIX rz(cz, sz, 0, 0, -sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  *m = *m * rx * ry * rz;
}

namespace {

// Shared core of both ray tests: barycentric numerators u, v, distance
// numerator t and the common denominator D; false for a parallel ray or a
// miss.
bool RayTriangle(const D3DXVECTOR3& orig, const D3DXVECTOR3& dir, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                 const D3DXVECTOR3& c, float& u, float& v, float& t, float& d) {
  const D3DXVECTOR3 e1 = b - a;
  const D3DXVECTOR3 e2 = c - a;
  const D3DXVECTOR3 tv = orig - a;
  const D3DXVECTOR3 n = e1.cross3(e2);
  const float det = n.dot(dir);
  // Written with negated comparisons so that a determinant that is not a number is rejected as
  // well.
  if (!(det > 0.000001f) && !(det < -0.000001f)) return false;
  const float sign = det > 0.0f ? 1.0f : -1.0f;
  // Folding the sign into all four values keeps d positive, so one set of comparisons serves both
  // faces. For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, -2) along (0, 0,
  // 1), d is 1, u and v are 0.25 and t is 2.
  d = det * sign;
  u = sign * dir.dot(tv.cross3(e2));
  v = sign * dir.dot(e1.cross3(tv));
  t = -sign * n.dot(tv);
  return u >= 0.0f && v >= 0.0f && u + v <= d && t >= 0.0f;
}

}  // namespace

bool IntersectTriangle(const D3DXVECTOR3& orig, const D3DXVECTOR3& dir, const D3DXVECTOR3& a,
                       const D3DXVECTOR3& b, const D3DXVECTOR3& c, D3DXVECTOR3& hit) {
  float u, v, t, d;
  if (!RayTriangle(orig, dir, a, b, c, u, v, t, d)) return false;
  // t / d counts lengths of dir, which need not be a unit vector. On a miss hit keeps its old
  // value.
  hit = orig + dir * (t / d);
  return true;
}

bool D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                      const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir, float* pU, float* pV,
                      float* pDist) {
  float u, v, t, d;
  if (!RayTriangle(*rayPos, *rayDir, *p0, *p1, *p2, u, v, t, d)) return false;
  // u weighs p1 and v weighs p2; p0 has the remaining 1 - u - v. Null outputs are skipped.
  if (pU) *pU = u / d;
  if (pV) *pV = v / d;
  if (pDist) *pDist = t / d;
  return true;
}
