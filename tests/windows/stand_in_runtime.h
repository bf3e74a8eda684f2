/*
 * Declares the DLL's function, exported in its own build and imported elsewhere.
 */
#pragma once

#ifdef STAND_IN_RUNTIME_BUILD
#define STAND_IN_RUNTIME_API __declspec(dllexport)
#else
#define STAND_IN_RUNTIME_API __declspec(dllimport)
#endif

extern "C" STAND_IN_RUNTIME_API int stand_in_runtime_answer();
