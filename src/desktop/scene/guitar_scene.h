// The whole scene of the program, built in code at start-up: the camera with what rides on it,
// the guitar, and one note object with an audio voice per string and note id. It fills in the
// scene handles the controller is given.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "desktop/scene/camera_rig.h"
#include "desktop/scene/guitar_model.h"
#include "desktop/scene/neck_markers.h"
#include "desktop/scene/scene_graph.h"
#include "desktop/scene/scene_picker.h"
#include "desktop/scene/scene_textures.h"
#include "desktop/scene/silent_voice.h"
#include "desktop/scene/view_camera.h"
#include "platform/scene_handles.h"

namespace plectrum::desktop {

// The voice of (string 1..6, note id 0..72); nullptr gives that note a silent voice.
using VoiceSource = std::function<AudioVoice*(int stringId, int noteId)>;

class GuitarScene {
 public:
  GuitarScene(int screenWidth, int screenHeight, SceneTextures textures, VoiceSource voices = {});
  GuitarScene(const GuitarScene&) = delete;
  GuitarScene& operator=(const GuitarScene&) = delete;

  // Every scene handle, from the guitar's parts to the textures.
  void assignTo(SceneHandles& scene);
  // The window took a new size: the camera takes its shape, and what sits at the screen's
  // edges moves with them. The controller then fits the rest (fitNewScreenSize).
  void resize(int screenWidth, int screenHeight);

  SceneGraph& graph() { return graph_; }
  PerspectiveCamera& camera() { return camera_; }
  ScenePicker& picker() { return picker_; }
  const GuitarModel& guitar() const { return guitar_; }
  const CameraRig& rig() const { return rig_; }
  NeckMarkers& midiMarkers() { return midiMarkers_; }
  const std::vector<SceneNode*>& notes(int stringId) const { return notes_[stringId]; }

 private:
  void buildNotes(const VoiceSource& voices);

  SceneGraph graph_;
  SceneNode& cameraNode_;
  PerspectiveCamera camera_;
  SceneTextures textures_;
  GuitarModel guitar_;
  CameraRig rig_;
  NeckMarkers midiMarkers_;
  std::array<std::vector<SceneNode*>, 7> notes_;  // [string 1..6][note id]
  std::deque<SilentVoice> silentVoices_;
  ScenePicker picker_;
};

}  // namespace plectrum::desktop
