// Ground of up to four textures, laid from above in world space: a texture's scale is its repeats per metre.
// Vertex red, green and blue are the shares of layers 1, 2 and 3; "_MainTex" shows wherever they leave room. Vertex
// alpha darkens.

#property color _Color 1 1 1 1
#property texture _MainTex 0.25 0.25
#property texture _Layer1 0.25 0.25
#property texture _Layer2 0.25 0.25
#property texture _Layer3 0.25 0.25
#property texture _Control // Read at the mesh's UVs, in place of the vertex colours.
#property float _Variation 0.35 // Broad light and dark patches, which hide the repeats.
#property float _Glossiness 0.1
#property float _Wet 0
