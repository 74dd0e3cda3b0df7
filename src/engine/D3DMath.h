#pragma once
// The engine's own vectors and 4 x 4 matrices, under the names of the
// Direct3D extension library so that the camera and the 3-D code read as
// they were written. Row vectors: p' = [x y z 1] * M, translation in the
// fourth row, A * B applies A first. Every function is pure and writes only
// its output argument.

struct D3DXVECTOR2 {
  float x = 0.0f;
  float y = 0.0f;
  D3DXVECTOR2() = default;
  D3DXVECTOR2(float x_, float y_) : x(x_), y(y_) {}
};

struct D3DXVECTOR3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  D3DXVECTOR3() = default;
  D3DXVECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  D3DXVECTOR3 operator+(const D3DXVECTOR3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  D3DXVECTOR3 operator*(float f) const { return {x * f, y * f, z * f}; }
  D3DXVECTOR3 operator/(float f) const { return {x / f, y / f, z / f}; }
  float dot(const D3DXVECTOR3& b) const { return x * b.x + y * b.y + z * b.z; }
  D3DXVECTOR3 cross3(const D3DXVECTOR3& b) const;
};

struct D3DXMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[16];
  };

  D3DXMATRIX();  // all zero
  D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
             float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);

  float& operator()(int row, int col) { return m[row * 4 + col]; }
  float operator()(int row, int col) const { return m[row * 4 + col]; }

  D3DXMATRIX operator*(const D3DXMATRIX& b) const;
  D3DXMATRIX& operator*=(const D3DXMATRIX& b);
  D3DXMATRIX operator*(float f) const;
  D3DXMATRIX operator+(const D3DXMATRIX& b) const;
};

struct D3DCOLORVALUE {
  float r, g, b, a;
};

struct D3DMATERIAL {
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Ambient;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Emissive;
  float Power;
};

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
float D3DXVec3Length(const D3DXVECTOR3* v);
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float s);
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
D3DXVECTOR3* D3DXVec3RigidTransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
float D3DXMatrixfDeterminant(const D3DXMATRIX* m);
// The second argument is not used; a singular matrix gives non-finite
// elements.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* det, const D3DXMATRIX* m);
D3DXMATRIX* D3DXRigidMatrixLerp(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b, float wa, float wb);

void Common_Translate(D3DXMATRIX* m, float x, float y, float z);
void Common_Scale(D3DXMATRIX* m, float x, float y, float z);
void Common_Rotate(D3DXMATRIX* m, float ax, float ay, float az);

// Ray against triangle, both faces; edges and vertices count as hits.
bool IntersectTriangle(const D3DXVECTOR3& orig, const D3DXVECTOR3& dir, const D3DXVECTOR3& a,
                       const D3DXVECTOR3& b, const D3DXVECTOR3& c, D3DXVECTOR3& hit);
bool D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                      const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir, float* pU, float* pV,
                      float* pDist);
