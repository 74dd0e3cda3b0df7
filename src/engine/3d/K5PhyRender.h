#pragma once
// How meshes are drawn: the render descriptions handed to drawing, the
// three light descriptions, the mesh render state and the draw itself.
#include <GLES/gl.h>

#include <cstdint>

#include "engine/D3DMath.h"

struct K5Phy;

struct K5_PIPE_RENDER_DESC {
  GLenum srcBlend = GL_SRC_ALPHA;
  GLenum dstBlend = GL_ONE_MINUS_SRC_ALPHA;
  bool depthWrite = true;
  bool cullFront = false;  // true culls front faces, false back faces
};

// Mix modes 0 to 17 for a mesh's second texture.
struct K5_TEX_SHADER_DESC {
  uint32_t mixMode = 4;
};

struct K5_SHADOW_RENDER_DESC {
  D3DXMATRIX projection;
  float alpha = 0.0f;
};

struct K5_RENDER_LIGHT_DESC {
  bool enabled;
  uint32_t type;  // 3 = directional
  float diffuse[4];
  float specular[4];
  float ambient[4];
  float position[3];
  float direction[3];
  float range, falloff, attenuation0, attenuation1, attenuation2, theta, phi;

  void Init();
};

extern K5_RENDER_LIGHT_DESC g_K5LightDescs[3];

// Starts the mesh layer: the three light descriptions to their defaults.
void Phy_SystemInit();
// Light 0: switch, normalised direction, diffuse and specular colour and
// ambient colour (0xAARRGGBB, alpha taken as 1). The last value is not read.
void Phy_SetLight(bool enable, float dx, float dy, float dz, uint32_t colour, uint32_t ambient, float value);
// Render state before meshes.
void Phy_Prepare();
// The colour function of unit 1's combiner for a mix mode; 0 for the modes
// that draw with the base texture alone (0, 1, 3, 12 and above 17).
GLenum Phy_MixCombineFunction(uint32_t mixMode);
// Draws the mesh and, with a shadow description, its planar shadow. False
// only when its texture slot is empty. The material is not used.
bool Phy_DrawNormal(K5Phy* phy, const void* material, const K5_TEX_SHADER_DESC* texShader,
                    const K5_PIPE_RENDER_DESC* pipe, const K5_SHADOW_RENDER_DESC* shadow);
