// The guitar model built in code: head with tuning pegs, nut, fretboard with 23 frets and
// inlay dots, six strings of different gauge, an acoustic body and a capo for each of frets
// 1..12; plus one invisible fret collider per string and fret, named and tagged the way picking
// reads them.
#pragma once

#include <array>
#include <vector>

#include "desktop/scene/scene_builder.h"

namespace plectrum::desktop {

struct GuitarModel {
  SceneNode* guitar = nullptr;  // root; its origin is the pivot of the intro's spin
  SceneNode* body = nullptr;
  SceneNode* side = nullptr;
  SceneNode* nut = nullptr;
  SceneNode* head = nullptr;
  SceneNode* headBack = nullptr;
  SceneNode* fretboard = nullptr;
  SceneNode* inlays = nullptr;  // the neck's position markers
  // [string 1..6][fret 0..23]; index 0 of the outer array is not a string.
  std::array<std::vector<SceneNode*>, 7> fretColliders;
  std::array<SceneNode*, 13> capoBars{};  // [fret 1..12]; entry 0 stands for no capo
};

// y of string s in guitar space, so that it lines up with its row of note labels.
float stringY(int stringId);
// Diameter of string s: the low E (string 1) is the thickest.
float stringGauge(int stringId);
// A part that carries the guitar skin, shaded; the controller sets the texture.
Material skinned(float shade);

GuitarModel buildGuitar(SceneBuilder& builder, SceneNode* parent);
void buildGuitarBody(SceneBuilder& builder, GuitarModel& model);
void buildCapo(SceneBuilder& builder, GuitarModel& model);

}  // namespace plectrum::desktop
