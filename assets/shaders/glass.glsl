// A tinted pane that mirrors its surroundings and can crack.

#state blend premultiplied
#state twoSided 1

#property color _Color 0.05 0.08 0.1 1
#property float _Transprnt 0.55 // How much the tint hides; 0 is clear.
#property float _Specular 0.6 // The sun's glint. At 0 the pane has been knocked out and is not drawn at all.
#property float _SpecularUniq 1 // Scales the glint.
#property float _Glossiness 1
#property float _RefIntensity 0.75
#property texture _Cube // A panorama to mirror in place of the sky.
#property texture _MainTex // A sticker, by its alpha.
#property float _DecalTransparency 1 // How much of the sticker shows.
#property float _CrackVal 0 // How much of the web of cracks shows; it spreads over UVs 0..1.
#property float _Wet 0
