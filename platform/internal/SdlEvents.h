// SdlEvents: conversion between SDL2 events and our Event (SDL inside platform/ only).
#pragma once

#include <SDL.h>

#include "platform/Event.h"

namespace Platform::Internal {

Event FromSdl(const SDL_Event& e);
// False for an event that has no SDL2 form.
bool ToSdl(const Event& event, SDL_Event& out);

} // namespace Platform::Internal
