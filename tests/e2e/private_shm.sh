# JACK keeps its table of servers in /dev/shm, with room for eight, and a server killed outright
# keeps its place there. Sourced first by a test that starts a JACK server: where it can (root),
# the test runs again with a /dev/shm of its own, so a table that other runs have filled cannot
# stop it.
if [ -z "${E2E_PRIVATE_SHM:-}" ] && unshare --mount true 2>/dev/null; then
  export E2E_PRIVATE_SHM=1
  exec unshare --mount --propagation private \
    bash -c 'mount -t tmpfs -o size=256m plectrum-shm /dev/shm && exec bash "$0" "$@"' "$0" "$@"
fi
