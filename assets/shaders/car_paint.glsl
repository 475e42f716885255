// Metallic paint under a clear coat, with a decal, scratches, dirt and rain on top. Vertex colours darken it.

#property color _Color 0.8 0.1 0.1 1
#property color _PearlescentColor 0 0 0 1 // A second colour, which shows where the surface turns away.
#property float _ShininessIntensity 0 // How strong that colour is, 0..1.
#property float _ShininessScale 0.5 // How far it reaches in from the edges, 0..1.
#property float _Metal 0.4
#property float _Glossiness 0.9
#property float _RefVisibility 0 // A holographic rainbow, 0..1.
#property texture _Decal // Lies over the paint by its alpha.
#property float _DecalTransparency 0 // How metallic the decal is.
#property float _DecalReflection 0.8 // How smooth the decal is.
#property texture _MainTex // Red: where the paint is scratched.
#property texture _Scratches // Red times alpha: the pattern of the scratches.
#property texture _NormalMap // Their grooves, tiled like the pattern.
#property texture _Dirt // Colour, and in alpha where it settles first.
#property texture _DirtMask // Red: the parts of the body that catch dirt.
#property float _DirtTransparency 0 // How dirty, 0..1.
#property float _Wet 0
#property float _BurnAmount 0
