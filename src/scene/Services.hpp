#pragma once

class API;
class GameObject;
class PopupRestore;
class Scene;

// The configuration service: the "API" object with the settings of this run
// (ServiceSettings::Current), and the restore notice wired to the toasts. When
// ApiLink is set, the object fetches the configuration document on its first
// frame, in the background.
API& BuildServices(Scene& scene);

// The restore's confirmation popup on the menu canvas.
PopupRestore& BuildRestorePopup(Scene& scene, GameObject& canvas);
