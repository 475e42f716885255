// Smoke, dust and spray: blended, and as bright as the light round it. It needs no normals.

#state blend alpha
#state twoSided 1

#property color _Color 1 1 1 1
#property texture _MainTex
