#pragma once

class API;
class GameObject;
class PopupRestore;
class Scene;

// The configuration service: the "API" object with the settings of this run
// (ServiceSettings::Current), and the restore notice wired to the toasts. When
// ApiLink is set, the object fetches the configuration document on its first
// frame, in the background. It is made under `parent` (the front end), so a
// level started directly from the command line plays without it and fetches
// nothing: such runs stay offline and reproducible.
API& BuildServices(Scene& scene, GameObject& parent);

// The restore's confirmation popup on the menu canvas.
PopupRestore& BuildRestorePopup(Scene& scene, GameObject& canvas);
