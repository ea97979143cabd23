#!/usr/bin/env bash
# Cross-builds for x86-64 Windows the libraries that the Windows build links
# (libcurl, Brotli, GoogleTest) from Debian's own source packages, and adds
# nlohmann/json's Debian headers, in a prefix cached under
# ~/.cache/orvane-mingw and named by the packages' and the compiler's
# versions. Prints the prefix. The sources come through an apt
# configuration of its own, with deb-src entries for the archive that the
# system's apt uses; the system's configuration is left as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${ORVANE_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-mingw}"
jobs="${JOBS:-$(nproc)}"
toolchain="$root/native/cmake/mingw-w64-x86_64.cmake"
log() { echo "windows-deps: $*" >&2; }

# --- a private apt for the sources -----------------------------------------
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
{
  # One-line entries of the system's release, as deb-src.
  if [[ -f /etc/apt/sources.list ]]; then
    awk -v release="$codename" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if ($i ~ "^" release) { sub(/^deb/, "deb-src"); print; break }
      }' /etc/apt/sources.list
  fi
} >"$apt_dir/sources.list"
# Stanzas of the deb822 files whose suites are the system's release.
: >"$apt_dir/parts/system.sources"
for file in /etc/apt/sources.list.d/*.sources; do
  [[ -f $file ]] || continue
  awk -v release="$codename" -v RS= -v ORS='\n\n' '
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)Enabled: *no/ == 0 {
        if (match($0, /(^|\n)Suites:[^\n]*/) && index(substr($0, RSTART, RLENGTH), release)) {
          sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
        }
      }' "$file" >>"$apt_dir/parts/system.sources"
done
apt_options=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o Dir::State::status="$apt_dir/status"
  -o APT::Get::List-Cleanup=0
)
touch "$apt_dir/status"
# The lists of a run before do when the archive cannot be reached.
if ! apt-get "${apt_options[@]}" -q update >"$apt_dir/update.log" 2>&1; then
  ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
  log "the archive did not answer; using the source lists of an earlier run"
fi

# The newest version of each source package that the archive serves (a
# mirror may list a version it has not got), downloaded once into the cache.
sources="$cache/sources"
mkdir -p "$sources"
fetch_source() {
  local package="$1" version
  for version in $(apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null |
    awk -v p="$package" '/^Package:/ { ours = ($2 == p) } ours && /^Version:/ { print $2 }' |
    sort -u -r -V); do
    if [[ -f $sources/${package}_${version#*:}.dsc ]] ||
      (cd "$sources" && apt-get "${apt_options[@]}" -q --download-only source "$package=$version" \
        >"$sources/$package.log" 2>&1); then
      echo "$version"
      return
    fi
  done
  cat "$sources/$package.log" >&2
  log "no source of $package could be had"
  return 1
}
versions=()
dscs=()
for package in curl brotli googletest; do
  version="$(fetch_source "$package")"
  versions+=("$package-$version")
  dscs+=("$sources/${package}_${version#*:}.dsc")
done
json_version="$(dpkg-query -W -f '${Version}' nlohmann-json3-dev)"
compiler_version="$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)"
key="$(printf '%s_' "${versions[@]}")json-${json_version}_gcc-${compiler_version}"
key="${key//[^A-Za-z0-9._+-]/_}"
prefix="$cache/$key"
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

# --- the build -------------------------------------------------------------
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
for dsc in "${dscs[@]}"; do
  dpkg-source -x "$dsc" >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log" >&2; exit 1; }
done
source_dir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1; }

cross_cmake() {
  local name="$1" source="$2"
  shift 2
  cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DORVANE_MINGW_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/configure-$name.log" 2>&1 ||
    { cat "$work/configure-$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" --target install >"$work/build-$name.log" 2>&1 ||
    { tail -n 40 "$work/build-$name.log" >&2; exit 1; }
}

log "brotli"
cross_cmake brotli "$(source_dir brotli)" -DBROTLI_DISABLE_TESTS=ON
# Its build makes DLLs beside the static libraries: the static ones take
# the plain names, so that nothing links a DLL.
rm -f "$prefix"/bin/libbrotli*.dll "$prefix"/lib/libbrotli*.dll.a
for lib in "$prefix"/lib/libbrotli*-static.a; do mv "$lib" "${lib%-static.a}.a"; done
# Linked statically, a decoder needs the common part named beside it.
sed -i 's/^Requires.private:/Requires:/' "$prefix"/lib/pkgconfig/libbrotli*.pc

log "curl"
# HTTP alone as the probe needs it: no TLS (an https address fails as on
# Linux), no compression (the probe asks for none), the threaded resolver.
cross_cmake curl "$(source_dir curl)" -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
  -DCURL_ENABLE_SSL=OFF -DCURL_USE_SCHANNEL=OFF -DCURL_USE_OPENSSL=OFF -DCURL_ZLIB=OFF \
  -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF \
  -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_DISABLE_LDAP=ON -DENABLE_THREADED_RESOLVER=ON \
  -DENABLE_UNICODE=OFF

# A static libcurl's users must say so, or its functions are looked for in
# a DLL; its CMake build leaves that out of libcurl.pc.
sed -i 's/^Cflags: .*/& -DCURL_STATICLIB/' "$prefix/lib/pkgconfig/libcurl.pc"
# It names the thread library's import library too, which would make the
# program need its DLL; the compiler links the static one of its own.
sed -i 's/ -lpthread\b//g' "$prefix/lib/pkgconfig/libcurl.pc"

log "googletest"
cross_cmake googletest "$(source_dir googletest)" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

# nlohmann/json is headers alone: Debian's, with their CMake package, whose
# paths are relative to it.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

printf '%s\n' "${versions[@]}" "nlohmann-json3-$json_version" "gcc-$compiler_version" >"$prefix/.complete"
rm -rf "$work"
log "done"
echo "$prefix"
