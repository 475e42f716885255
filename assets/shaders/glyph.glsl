// Text in the world. The texture's alpha is a distance field, 0.5 at the edge and more inside.

#state blend alpha
#state twoSided 1

#property vector _Color 1 1 1 1
#property texture _MainTex
#property vector _OutlineColor 0 0 0 0
#property float _OutlineWidth 0 // In units of the field, 0..0.5.
#property float _Weight 0 // Thickens the strokes, in the same units.
