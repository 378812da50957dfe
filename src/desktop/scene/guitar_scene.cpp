// Building the scene and handing its objects and pictures over to the controller.
#include "desktop/scene/guitar_scene.h"

#include <string>

#include "platform/icon_slots.h"

namespace plectrum::desktop {

// Builds the node tree in the constructor, then assignTo passes out pointers into it, so this
// object must outlive whoever holds those handles. The graph is constructed before the camera node
// made from it, and the picker keeps a reference to the camera member.
GuitarScene::GuitarScene(int screenWidth, int screenHeight, SceneTextures textures,
                         VoiceSource voices)
    : cameraNode_(graph_.make("mainCamera")),
      camera_(cameraNode_, screenWidth, screenHeight),
      textures_(std::move(textures)),
      picker_(camera_) {
  SceneBuilder builder(graph_);
  guitar_ = buildGuitar(builder, nullptr);
  // Needs the finished guitar: the markers hang under its node and keep a pointer to guitar_,
  // whose fret zones they read on each show.
  midiMarkers_ = NeckMarkers(builder, guitar_);
  cameraNode_.setLocalPosition(guitar_.guitar->localPosition() + Vec3{-1, 0, -10});
  ZoomIcons icons;
  // With a shorter icon list both handles stay default, and the zoom buttons are still built.
  if (textures_.icons.size() > kIconZoomIn) {
    icons = {textures_.icons[kIconZoomOut], textures_.icons[kIconZoomIn]};
  }
  rig_ = buildCameraRig(builder, cameraNode_, screenWidth, screenHeight, icons);
  buildNotes(voices);
  // The picker gets a list made at this moment, so this follows the guitar and the rig; a collider
  // added later is not picked until the targets are set again.
  picker_.setTargets(graph_.colliders());
}

void GuitarScene::resize(int screenWidth, int screenHeight) {
  camera_.resize(screenWidth, screenHeight);
  placeViewControls(rig_, screenWidth, screenHeight);
}

void GuitarScene::buildNotes(const VoiceSource& voices) {
  SceneNode& notes = graph_.make("notes");
  for (int s = 1; s <= 6; ++s) {
    SceneNode& string = graph_.make("string" + std::to_string(s), &notes);
    for (int note = 0; note < kNoteCount; ++note) {
      SceneNode& node = graph_.make(std::to_string(note), &string);
      AudioVoice* voice = voices ? voices(s, note) : nullptr;
      // A deque keeps its elements in place as it grows at the end, so voice pointers given to
      // earlier nodes stay valid.
      node.setAudioVoice(voice ? voice : &silentVoices_.emplace_back());
      // Pushed in note order, so the index equals the note id; notes_[0] stays empty.
      notes_[s].push_back(&node);
    }
  }
}

void GuitarScene::assignTo(SceneHandles& s) {
  s.firstScreen = guitar_.inlays;
  s.secondScreen = rig_.viewControls;
  s.screenObject = rig_.backdrop;
  s.guitar = guitar_.guitar;
  s.body = guitar_.body;
  s.nut = guitar_.nut;
  s.head = guitar_.head;
  s.side = guitar_.side;
  s.headBack = guitar_.headBack;
  s.fretboard = guitar_.fretboard;
  s.miniGuitar = rig_.miniGuitar;
  s.miniScreen = rig_.miniScreen;
  s.smallerGuitar = rig_.smallerGuitar;
  s.biggerGuitar = rig_.biggerGuitar;
  s.specialStrings = rig_.strip;
  s.chords = rig_.chords;
  s.mainCamera = &camera_;
  for (int string = 1; string <= 6; ++string) {
    // Replaces the list's content, so a second call does not double the notes.
    s.voicesOf(string).assign(notes_[string].begin(), notes_[string].end());
  }
  s.chordObjects.assign(rig_.chordButtons.begin(), rig_.chordButtons.end());
  s.capoBars.assign(guitar_.capoBars.begin(), guitar_.capoBars.end());
  s.mainFont = Font{0};
  s.AllTextute = textures_.icons;
  s.chordCollors = textures_.palette;
  s.backgrounds = textures_.backdrops;
  s.guitarSkins = textures_.skins;
  s.guitarModeSolo = textures_.leadMode;
  s.guitarModoRhythm = textures_.rhythmMode;
}

}  // namespace plectrum::desktop
