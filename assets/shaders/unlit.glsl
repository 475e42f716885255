// Texture times colour times vertex colour, exactly as picked, but for fog.

#property vector _Color 1 1 1 1
#property texture _MainTex
#property switch _Cutoff 0 // Above 0: less alpha than this leaves a hole.
#property float _Fog 1 // How much fog affects it.
