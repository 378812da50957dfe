// The OpenGL 3.3 core functions, straight from the system's GL library.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
