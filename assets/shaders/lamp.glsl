// A glossy lens with a light behind it.

#property color _Color 0.4 0.02 0.02 1 // The lens when dark.
#property color _EmissionColor 1.6 0.25 0.15 1
#property texture _MainTex // Colour times alpha scales the glow, so a clear texture turns the lamp off.
#property float _Glossiness 0.9
