find_package(PkgConfig REQUIRED)

pkg_check_modules(bullet REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(tbb REQUIRED IMPORTED_TARGET tbb)

pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(png REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)

pkg_check_modules(freetype REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(harfbuzz REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)

pkg_check_modules(openal REQUIRED IMPORTED_TARGET openal)

pkg_check_modules(sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)

pkg_check_modules(pugixml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(md REQUIRED IMPORTED_TARGET libmd)

find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
