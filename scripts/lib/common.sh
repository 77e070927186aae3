# Shared by scripts/run and scripts/test: package installation and the CMake builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format-14
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libcpp-httplib-dev
  libcurl4-openssl-dev zlib1g-dev libssl-dev libglm-dev libicu-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev fonts-dejavu-core
  libglib2.0-dev libfribidi-dev
  fonts-material-design-icons-iconfont fonts-noto-color-emoji
  librapidcheck-dev
  xvfb xauth ccache lld
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# One compile job per core, but no more than one per 1.5 GiB of memory: sanitizer builds of the
# larger translation units need about that much each.
# ZOLTO_JOBS overrides the count, for several builds sharing one machine.
jobs_count() {
  if [ -n "${ZOLTO_JOBS:-}" ]; then echo "$ZOLTO_JOBS"; return; fi
  local cores mem_kib by_memory
  cores=$(nproc 2>/dev/null || echo 4)
  mem_kib=$(awk '/MemTotal/ {print $2}' /proc/meminfo 2>/dev/null || echo 8388608)
  by_memory=$(( mem_kib / 1572864 ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  echo $(( cores < by_memory ? cores : by_memory ))
}

# The compiler cache is shared by every clone on this machine: paths under the clone are hashed relative
# to it (base directory, no working directory in the hash), so a fresh clone in another folder reuses what
# an earlier build of the same sources compiled. The cache is bounded; a machine without it builds as usual.
use_compiler_cache() {
  command -v ccache >/dev/null 2>&1 || return 1
  export CCACHE_BASEDIR="$ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
  export CCACHE_COMPILERCHECK=content
  return 0
}

# configure_and_build <build dir> <cmake args...>
configure_and_build() {
  local dir="$1"; shift
  local launcher=()
  use_compiler_cache && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
  cmake --build "$dir" -j "$(jobs_count)" ${ZOLTO_LOAD:+-- -l "$ZOLTO_LOAD"}
}
