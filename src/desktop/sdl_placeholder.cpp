// Keeps the desktop library non-empty until its first real source lands.
namespace plectrum::desktop {
int linkAnchor() { return 0; }
}  // namespace plectrum::desktop
