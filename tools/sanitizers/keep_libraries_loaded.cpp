// Linked into every program of a sanitizer build, and only there.
//
// The leak report at exit names the frames of a library only while it is loaded. The graphics driver is loaded when a
// context is made and unloaded when it goes, so what it keeps for itself was reported as frames of no name, which no
// suppression can match. Here nothing is ever unloaded: this definition comes before the C library's.

extern "C" int dlclose(void*) {
    return 0;
}
