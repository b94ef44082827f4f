#pragma once
// The renderer's asset kinds, registered with the asset loader at start-up (RenderAssets.cpp):
// fields of type std::shared_ptr<Texture2D>, <Mesh> and <Material> name them by resource path,
// and Assets::Load<T>(path) loads them.
//
//   texture   "textures/bark.png" (any image stb_image reads), or a generated one:
//             {"kind": "texture", "generate": "wood", "size": [256, 256],
//              "colors": [[0.87, 0.66, 0.42], [0.62, 0.39, 0.2]], "count": 7, "seed": 1,
//              "filter": "Bilinear", "wrap": "Repeat"}
//             generators: wood, wood_rings, bark, metal, stripes, gradient, noise, checker, soft_dot
//             ("colors" are the light/dark or a/b or bottom/top pair; "count" the rings, stripes,
//             noise cells or checker cells)
//   mesh      a built-in shape:
//             {"kind": "mesh", "primitive": "cylinder", "radius": 0.5, "length": 2,
//              "segments": 24, "caps": true}
//             primitives: quad (width, height), cube (size), sphere (radius, segments, rings),
//             cylinder (radius, length, segments, caps), plane (width, depth, cells)
//   material  {"kind": "material", "shader": "Lit", "color": [1, 0.9, 0.8, 1],
//              "texture": "textures/bark", "tiling": [2, 1], "offset": [0, 0], "renderQueue": 2000,
//              "colors": {"_TopColor": "#80C0FF"}, "floats": {"_Blend": 0},
//              "textures": {"_Tex2": "textures/night"}}
//             ("color", "texture", "tiling" and "offset" are "_Color" and "_MainTex")
namespace engine {

// Forces the registration unit to be linked in tools that do not link the libraries whole.
bool RenderAssetsRegistered();

}  // namespace engine
