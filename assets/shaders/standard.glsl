// Any lit surface. Vertex colours multiply the albedo.

#property color _Color 1 1 1 1
#property texture _MainTex // Albedo and alpha. Its scale and offset serve the occlusion and emission maps too.
#property float _Metal 0
#property float _Glossiness 0.3
#property texture _BumpMap // Normals in tangent space; the mesh needs tangents.
#property float _BumpScale 1
#property texture _OcclusionMap // Red: how much ambient light gets there.
#property color _EmissionColor 0 0 0 1
#property texture _EmissionMap
#property switch _Cutoff 0 // Above 0: less alpha than this leaves a hole, in the shadow too.
#property switch _WorldTiling 0 // Above 0: textures are laid from the nearest world axis, so many times a metre.
#property texture _Dirt // Colour, and in alpha where it settles first.
#property float _DirtTransparency 0 // How dirty, 0..1.
#property float _Wet 0
#property float _BurnAmount 0
