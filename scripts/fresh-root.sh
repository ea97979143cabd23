#!/usr/bin/env bash
# Runs the README's steps for a new machine (scripts/install-deps.sh, then
# `make test`) in a minimal Debian root that has never seen this project, so
# a package that only the developers' machines have collected fails here.
#
#   scripts/fresh-root.sh [bookworm|trixie] [revision] [-- command…]
#
# The command (default `make test`) runs in the clone, after what building
# and the release's own tests need is installed (install-deps --platform);
# `make test` installs the rest itself.
# The revision (default main) is cloned from this repository; a worktree's
# branch name works too. The bare root is made once per release with
# debootstrap and kept in $ORVANE_ROOTS (default ~/.cache/orvane-roots); each
# run works in a copy of it, removed afterwards unless KEEP_ROOT=1. Downloaded
# packages are kept between runs in the cache folder as well. With
# TEST_LOGS=folder, ctest's record of the clone's last run in build/ is
# copied there, as folder/Testing/Temporary, before the root goes. Needs root.
set -euo pipefail

usage="usage: $0 [bookworm|trixie] [revision] [-- command…]"
release=bookworm
revision=main
[[ $# -eq 0 || $1 == -- ]] || { release=$1; shift; }
[[ $# -eq 0 || $1 == -- ]] || { revision=$1; shift; }
command=(make test)
if [[ $# -gt 0 ]]; then
  [[ $1 == -- && $# -gt 1 ]] || { echo "$usage" >&2; exit 2; }
  shift
  command=("$@")
fi
case $release in
  bookworm | trixie) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
[[ $(id -u) == 0 ]] || { echo "$0: needs root (debootstrap, mount, chroot)" >&2; exit 2; }

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse --verify "$revision^{commit}")
cache=${ORVANE_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-roots}
base=$cache/$release
packages=$cache/$release-apt-archives
mkdir -p "$cache" "$packages/partial"

command -v debootstrap >/dev/null || {
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
}

# The archive and the security archive are the ones this machine's apt uses,
# whatever the release of the root.
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
archive_of() { # suite: the first URI that apt serves that suite from
  local suite=$1
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v s="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while ($i !~ /\]$/) i++; if ($2 ~ /^\[/) i++; if ($(i + 1) == s) print $i }'
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
      awk -v s="$suite" '
        /^[ \t]*$/ { if (deb && found) print uri; deb = found = 0; uri = "" }
        /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) found = 1 }
        END { if (deb && found) print uri }'
  } | head -n 1
}
archive=$(archive_of "$host_release")
security=$(archive_of "$host_release-security")
[[ -n $archive ]] || { echo "$0: no Debian archive for $host_release in /etc/apt/sources.list*" >&2; exit 1; }

if [[ ! -d $base ]]; then
  echo "making the bare $release root (once) from $archive"
  rm -rf "$base.partial"
  debootstrap --variant=minbase "$release" "$base.partial" "$archive"
  mv "$base.partial" "$base"
fi

root=$(mktemp -d "$cache/run-$release-XXXXXX")
mounts=()
cleanup() {
  local status=$?
  # Every mount must be tried, whatever one of them answers.
  set +e
  # Daemons that a package's scripts or a test left behind in the root keep
  # its mounts busy; every process in it was started by this run.
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [[ $(readlink "/proc/$pid/root" 2>/dev/null) == "$root" ]] && kill -9 "$pid" 2>/dev/null
  done
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  if grep -qF " $root" /proc/self/mountinfo; then
    # A bind mount left behind is the same file system: removing the root
    # would remove what it shows.
    echo "$0: $root is still mounted on; left in place" >&2
    status=1
  elif [[ ${KEEP_ROOT:-0} == 1 ]]; then
    echo "root kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() { # mount arguments…, the mount point last
  mount "$@"
  mounts+=("${!#}")
  mount --make-private "${!#}"
}

echo "copying the bare root to $root"
cp -a --reflink=auto "$base/." "$root/"
# The engine's sandbox needs the root to be a mount point of its own.
mount_in --bind "$root" "$root"
mount_in -t proc proc "$root/proc"
mount_in -t sysfs sysfs "$root/sys"
mount_in --bind /dev "$root/dev"
mount_in --bind /dev/pts "$root/dev/pts"
mount_in -t tmpfs shm "$root/dev/shm"
mount_in --bind "$packages" "$root/var/cache/apt/archives"

{
  echo "deb $archive $release main"
  echo "deb $archive $release-updates main"
  [[ -z $security ]] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
# How this machine's apt reaches the archive (proxy, validity of a snapshot's
# dates), not what it installs.
for conf in /etc/apt/apt.conf.d/*; do
  grep -qE '^[^/#]*Acquire::(http|https|ftp)?(::)?([Pp]roxy|Check-Valid-Until|Check-Date)' "$conf" &&
    cp "$conf" "$root/etc/apt/apt.conf.d/"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine adds to the system's, for npm's
# connections; the root's ca-certificates takes them in when it is installed.
mkdir -p "$root/usr/local/share/ca-certificates"
cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
# Services that packages start on installing would outlive the run.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

git clone -q --no-local --no-checkout "$repo" "$root/root/orvane"
git -C "$root/root/orvane" checkout -q --detach "$commit"
echo "running ${command[*]} on $revision ($(git -C "$repo" log -1 --format=%h "$commit")) on $release"

start=$(date +%s)
set +e
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI="$CI"} \
  ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt} \
  /bin/bash -c 'cd /root/orvane && scripts/install-deps.sh --platform && "$@"' bash "${command[@]}"
status=$?
set -e
if [[ -n ${TEST_LOGS:-} && -d $root/root/orvane/build/Testing/Temporary ]]; then
  mkdir -p "$TEST_LOGS/Testing"
  cp -a "$root/root/orvane/build/Testing/Temporary" "$TEST_LOGS/Testing/"
fi
echo "fresh $release root: exit $status after $(($(date +%s) - start)) s"
exit "$status"
