#!/bin/bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libraries the Windows program needs, cross-compiled with MinGW-w64 from Debian 12's own
# source packages, so that Windows gets exactly the versions the Linux build uses.
#
#   tools/windows/toolchain.sh            build what is missing (one stamp file per component)
#   tools/windows/toolchain.sh --pack     pack the prefix into ../shared/toolchains/velmora-win64.tar.zst
#   tools/windows/toolchain.sh NAME...    build only these components (in the order given)
#   tools/windows/toolchain.sh --ready    exit status 0 when Qt is built (or a prefix packed): a plain run
#                                         then builds any component added since, in minutes
#   tools/windows/toolchain.sh --sources DIR
#                                         download into DIR the Debian source packages the Windows
#                                         build is made from (the source offered with a release)
#
# VELMORA_WIN64_PREFIX  where the libraries go (default ~/.cache/velmora-win64)
# VELMORA_WIN64_WORK    sources and build folders (default ~/.cache/velmora-win64-work)
# VELMORA_WIN64_PACK    the packed prefix (default ../shared/toolchains/velmora-win64.tar.zst)
# JOBS                  parallel jobs (default 2); every compile runs under nice -n 19
#
# If ../shared/toolchains/velmora-win64.tar.zst exists beside the repository and the prefix does not,
# the packed prefix is unpacked instead of building.
#
# Needs (tools/windows/README.md lists the packages): MinGW-w64 with POSIX threads, dpkg-dev, tcl
# (SQLite's amalgamation), autoconf, automake and libtool (libsodium), a deb-src entry for the
# machine's release (ensure_deb_src adds one when run as root), and the host Qt tools of the same
# version (qt6-base-dev-tools, qt6-declarative-dev-tools, qt6-shadertools-dev, qt6-shader-baker).
set -euo pipefail

REPO=$(cd "$(dirname "$0")/../.." && pwd)
PREFIX=${VELMORA_WIN64_PREFIX:-$HOME/.cache/velmora-win64}
WORK=${VELMORA_WIN64_WORK:-$HOME/.cache/velmora-win64-work}
JOBS=${JOBS:-2}
PACK=${VELMORA_WIN64_PACK:-$REPO/../shared/toolchains/velmora-win64.tar.zst}
TRIPLE=x86_64-w64-mingw32
TOOLCHAIN_FILE=$REPO/cmake/windows-mingw64.cmake
STAMPS=$PREFIX/.stamps
NICE="nice -n 19"

export VELMORA_WIN64_PREFIX=$PREFIX
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig
export PKG_CONFIG_PATH=

log() { printf '[toolchain %s] %s\n' "$(date +%H:%M:%S)" "$*"; }
die() { log "FAILED: $*"; exit 1; }

# The version of the source package behind an installed binary package, so the Windows build uses
# the sources of exactly what Linux runs.
installed_source_version() {
    dpkg-query -W -f '${source:Version}' "$1" 2>/dev/null || true
}

ensure_deb_src() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version'; then return; fi
    [ "$(id -u)" = 0 ] || die "no deb-src entry; add one for the release in /etc/apt/sources.list.d/debian.sources"
    local f=/etc/apt/sources.list.d/velmora-deb-src.sources
    log "adding $f (deb-src for the same archive and suites as the deb entries)"
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$f"
    apt-get update -q
}

# Unpacks (with Debian's patches applied) the source package $1 into $WORK/src and prints its folder.
# $2 is an installed binary package whose version decides the source version.
fetch_source() {
    local pkg=$1 binary=${2:-} version=""
    [ -n "$binary" ] && version=$(installed_source_version "$binary")
    if [ -z "$version" ]; then
        ensure_deb_src >&2
        version=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | head -1)
    fi
    # dpkg-source unpacks into <source>-<upstream version> (no epoch, no Debian revision).
    local upstream=${version#*:}
    local dir=$WORK/src/$pkg-${upstream%-*}
    if [ ! -d "$dir" ]; then
        ensure_deb_src >&2
        mkdir -p "$WORK/src"
        if ! (cd "$WORK/src" && apt-get source -q "$pkg=$version" >&2); then
            # Debian's archive no longer serves every source it still lists (qt6-declarative's
            # 6.4.2+dfsg-1 tarballs answer 404, so do security updates replaced since): take
            # another version of the same release that is served, else for Qt the same upstream
            # release from Qt's git.
            local other
            for other in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
                [ "$other" = "$version" ] && continue
                local oup=${other#*:}
                local odir=$WORK/src/$pkg-${oup%-*}
                if [ -d "$odir" ] || (cd "$WORK/src" && apt-get source -q "$pkg=$other" >&2); then
                    log "$pkg=$version is not served; using $other" >&2
                    echo "$odir"
                    return
                fi
            done
            case "$pkg" in qt6-*) ;; *) die "apt-get source $pkg=$version";; esac
            local module=qt${pkg#qt6-} tag=v${upstream%%+*}
            log "$pkg=$version is not served; using $module $tag from Qt's git" >&2
            mkdir -p "$dir.tmp"
            git -c advice.detachedHead=false clone -q --depth 1 --branch "$tag" \
                "${VELMORA_QT_GIT:-https://code.qt.io/qt}/$module.git" "$dir.tmp" >&2 || die "git clone $module $tag"
            rm -rf "$dir.tmp/.git" && mv "$dir.tmp" "$dir"
        fi
        [ -d "$dir" ] || die "apt-get source $pkg did not unpack into $dir"
    fi
    echo "$dir"
}

cmake_cross() {
    # shellcheck disable=SC2086
    $NICE cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_FILE" -DVELMORA_WIN64_PREFIX="$PREFIX" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" "$@"
}

autotools_host_flags() {
    echo "--host=$TRIPLE --prefix=$PREFIX CC=$TRIPLE-gcc-posix CXX=$TRIPLE-g++-posix AR=$TRIPLE-ar RANLIB=$TRIPLE-ranlib WINDRES=$TRIPLE-windres"
}

# ---------------------------------------------------------------------------------------------------
# Components. Each builds from its source package into $PREFIX; the driver below stamps and times it.

# A pkg-config file for a library copied or built into the prefix: file, name, description,
# version, library to link.
write_pkgconfig() {
    cat > "$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $2
Description: $3
Version: $4
Libs: -L\${libdir} -l$5
Cflags: -I\${includedir}
EOF
}

build_zlib() {
    # Debian ships zlib for MinGW ready-made (libz-mingw-w64-dev); copy it so the prefix is whole.
    local sys=/usr/$TRIPLE
    [ -f $sys/lib/libz.dll.a ] || die "install libz-mingw-w64-dev"
    mkdir -p "$PREFIX/bin" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
    cp $sys/include/zlib.h $sys/include/zconf.h "$PREFIX/include/"
    cp $sys/lib/libz.dll.a "$PREFIX/lib/"
    cp $sys/lib/zlib1.dll "$PREFIX/bin/"
    local v; v=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' $sys/include/zlib.h)
    write_pkgconfig zlib zlib "zlib compression library" "$v" z
}

build_sqlite() {
    local src; src=$(fetch_source sqlite3 libsqlite3-0)
    local b=$WORK/build/sqlite
    rm -rf "$b" && mkdir -p "$b"
    # The amalgamation is generated on the build machine (tclsh), then compiled for Windows with the
    # options Debian's own build uses, and one more: a database on a network share opens through
    # its file: URI (file://server/share/...), which names the server as the URI's authority.
    (cd "$b" && "$src/configure" --disable-tcl >/dev/null && $NICE make -j"$JOBS" sqlite3.c >/dev/null)
    local defs="-DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS3
        -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
        -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB
        -DSQLITE_ALLOW_ROWID_IN_VIEW -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_ENABLE_LOAD_EXTENSION
        -DSQLITE_ENABLE_JSON1 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_THREADSAFE=1
        -DSQLITE_ENABLE_FTS3_TOKENIZER=1 -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25
        -DSQLITE_ENABLE_PREUPDATE_HOOK -DSQLITE_ENABLE_SESSION -DSQLITE_ENABLE_STMTVTAB
        -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_ALLOW_URI_AUTHORITY"
    mkdir -p "$PREFIX/bin" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
    # shellcheck disable=SC2086
    (cd "$b" && $NICE $TRIPLE-gcc-posix -O2 -fno-strict-aliasing $defs \
        "-DSQLITE_API=__declspec(dllexport)" -shared -o libsqlite3-0.dll sqlite3.c \
        -Wl,--out-implib,libsqlite3.dll.a)
    cp "$b/libsqlite3-0.dll" "$PREFIX/bin/"
    cp "$b/libsqlite3.dll.a" "$PREFIX/lib/"
    cp "$b/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null || cp "$b/sqlite3.h" "$PREFIX/include/"
    local v; v=$(cat "$src/VERSION")
    write_pkgconfig sqlite3 SQLite "SQL database engine" "$v" sqlite3
}

build_openssl() {
    # TLS for the PostgreSQL client (sslmode=verify-full to a school server): libssl and libcrypto
    # as DLLs, with the algorithms Debian's own build leaves out left out here too. Only the
    # libraries, headers and the openssl tool are installed (install_sw), no manual pages.
    local src; src=$(fetch_source openssl libssl3)
    local b=$WORK/build/openssl
    rm -rf "$b" && mkdir -p "$b"
    (cd "$b" && CC=gcc-posix CXX=g++-posix $NICE perl "$src/Configure" mingw64 \
        --cross-compile-prefix=$TRIPLE- --prefix="$PREFIX" --libdir=lib \
        shared no-tests no-zlib no-idea no-mdc2 no-rc5 no-ssl3 no-ssl3-method enable-rfc3779 enable-cms \
        >configure.log 2>&1) || { tail -30 "$b/configure.log"; die "openssl configure"; }
    (cd "$b" && $NICE make -j"$JOBS" build_sw >make.log 2>&1) || { tail -40 "$b/make.log"; die "openssl build"; }
    (cd "$b" && make install_sw >install.log 2>&1) || { tail -20 "$b/install.log"; die "openssl install"; }
    [ -f "$PREFIX/lib/libssl.dll.a" ] && [ -f "$PREFIX/lib/pkgconfig/openssl.pc" ] || die "openssl not installed"
    ls "$PREFIX"/bin/libssl-*.dll "$PREFIX"/bin/libcrypto-*.dll >/dev/null 2>&1 || die "no libssl/libcrypto DLL in $PREFIX/bin"
}

# What libpq is configured with; its stamp records it, and a prefix whose libpq was built otherwise
# (one packed before OpenSSL was part of the toolchain) gets it built again.
options_libpq() { echo "ssl=openssl"; }

build_libpq() {
    # Only the client library (libpq.dll) for Qt's PostgreSQL driver, from postgresql-15's sources,
    # with TLS through the OpenSSL built above.
    local src; src=$(fetch_source postgresql-15 libpq5)
    local b=$WORK/build/libpq
    rm -rf "$b" && mkdir -p "$b"
    [ -f "$PREFIX/lib/libssl.dll.a" ] || die "libpq needs OpenSSL in the prefix: build the openssl component first"
    # shellcheck disable=SC2046
    (cd "$b" && $NICE "$src/configure" $(autotools_host_flags) --without-readline --without-zlib \
        --without-icu --with-ssl=openssl --with-includes="$PREFIX/include" --with-libraries="$PREFIX/lib" \
        --without-ldap --without-gssapi --without-llvm \
        >configure.log 2>&1) || { tail -30 "$b/config.log"; die "libpq configure"; }
    (cd "$b" && $NICE make -j"$JOBS" -C src/interfaces/libpq >make.log 2>&1) || { tail -40 "$b/make.log"; die "libpq build"; }
    (cd "$b" && make -C src/interfaces/libpq install >/dev/null && make -C src/include install >/dev/null \
        && make -C src/bin/pg_config install >/dev/null 2>&1 || true)
    [ -f "$PREFIX/lib/libpq.dll.a" ] || [ -f "$PREFIX/lib/libpq.a" ] || die "libpq not installed"
    # Windows looks for DLLs beside the program: keep them all in bin.
    if [ -f "$PREFIX/lib/libpq.dll" ]; then mv "$PREFIX/lib/libpq.dll" "$PREFIX/bin/"; fi
    local imports; imports=$($TRIPLE-objdump -p "$PREFIX/bin/libpq.dll")
    grep -qi 'DLL Name: libssl' <<<"$imports" || die "libpq.dll does not load libssl"
}

build_libsodium() {
    local src; src=$(fetch_source libsodium libsodium23)
    local b=$WORK/build/libsodium
    # Debian's source has no generated configure script (needs autoconf, automake, libtool).
    [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi >/dev/null 2>&1) || die "libsodium autoreconf"
    rm -rf "$b" && mkdir -p "$b"
    # shellcheck disable=SC2046
    (cd "$b" && $NICE "$src/configure" $(autotools_host_flags) --disable-static --enable-shared \
        >configure.log 2>&1) || { tail -30 "$b/config.log"; die "libsodium configure"; }
    (cd "$b" && $NICE make -j"$JOBS" >make.log 2>&1 && make install >/dev/null) || { tail -40 "$b/make.log"; die "libsodium build"; }
}

build_xlsxwriter() {
    local src; src=$(fetch_source libxlsxwriter libxlsxwriter4)
    local b=$WORK/build/xlsxwriter
    # On Windows it opens its files by their UTF-8 names through _wfopen() and Win32's own file
    # calls, but not with MinGW, where it falls back to the ANSI ones: a folder named with Turkish
    # letters could not be written. MinGW-w64 has both.
    sed -i '/^#ifdef __MINGW32__$/{N;N;/#undef _WIN32\n#endif/d}' "$src/src/utility.c" "$src/src/packager.c"
    sed -i '/list(APPEND LXW_SOURCES third_party\/minizip\/ioapi.c/{n;s/if(MSVC)/if(WIN32)/}' "$src/CMakeLists.txt"
    if grep -q '^#undef _WIN32$' "$src/src/utility.c" "$src/src/packager.c" ||
        ! grep -B1 'minizip/iowin32.c' "$src/CMakeLists.txt" | grep -q 'if(WIN32)'; then
        die "libxlsxwriter: the MinGW fallback to ANSI file names is still there"
    fi
    rm -rf "$b" && mkdir -p "$b"
    cmake_cross -S "$src" -B "$b" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        -DZLIB_ROOT="$PREFIX" >"$b/configure.log" 2>&1 || { tail -30 "$b/configure.log"; die "xlsxwriter configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "xlsxwriter build"; }
    ninja -C "$b" install >/dev/null
    if [ ! -f "$PREFIX/lib/pkgconfig/xlsxwriter.pc" ]; then
        local v; v=$(sed -n 's/^#define LXW_VERSION "\(.*\)"/\1/p' "$src/include/xlsxwriter.h")
        cat > "$PREFIX/lib/pkgconfig/xlsxwriter.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: libxlsxwriter
Description: A C library for creating Excel XLSX files
Version: $v
Requires.private: zlib
Libs: -L\${libdir} -lxlsxwriter
Cflags: -I\${includedir}
EOF
    fi
}

build_opencv() {
    # Core and imgproc only (the +dfsg sources lack the bundled image codecs; nothing here reads
    # pictures through OpenCV), named without the Windows version suffix so the program finds
    # opencv_core and opencv_imgproc as it does on Linux.
    local src; src=$(fetch_source opencv libopencv-core406)
    local b=$WORK/build/opencv
    rm -rf "$b" && mkdir -p "$b"
    cmake_cross -S "$src" -B "$b" -DBUILD_LIST=core,imgproc -DBUILD_SHARED_LIBS=ON \
        -DOPENCV_DLLVERSION= -DOPENCV_DEBUG_POSTFIX= \
        -DOPENCV_BIN_INSTALL_PATH=bin -DOPENCV_LIB_INSTALL_PATH=lib -DOPENCV_LIB_ARCHIVE_INSTALL_PATH=lib \
        -DOPENCV_3P_LIB_INSTALL_PATH=lib/opencv4/3rdparty -DOPENCV_CONFIG_INSTALL_PATH=lib/cmake/opencv4 \
        -DOPENCV_INCLUDE_INSTALL_PATH=include/opencv4 -DOPENCV_OTHER_INSTALL_PATH=share/opencv4 \
        -DOPENCV_LICENSES_INSTALL_PATH=share/licenses/opencv4 \
        -DBUILD_ZLIB=OFF -DZLIB_ROOT="$PREFIX" -DWITH_JPEG=OFF -DWITH_TIFF=OFF -DWITH_WEBP=OFF \
        -DWITH_OPENJPEG=OFF -DWITH_JASPER=OFF -DWITH_PNG=OFF -DWITH_OPENEXR=OFF -DWITH_IPP=OFF -DWITH_ITT=OFF -DWITH_OPENCL=OFF \
        -DWITH_EIGEN=OFF -DWITH_LAPACK=OFF -DWITH_OPENMP=OFF -DWITH_TBB=OFF -DWITH_PROTOBUF=OFF \
        -DWITH_ADE=OFF -DWITH_QUIRC=OFF -DWITH_FFMPEG=OFF -DWITH_GSTREAMER=OFF -DWITH_DSHOW=OFF \
        -DWITH_MSMF=OFF -DWITH_WIN32UI=OFF -DWITH_DIRECTX=OFF -DWITH_VTK=OFF -DWITH_CUDA=OFF \
        -DBUILD_TESTS=OFF -DBUILD_PERF_TESTS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DBUILD_opencv_apps=OFF \
        -DBUILD_JAVA=OFF -DBUILD_opencv_python3=OFF -DBUILD_opencv_python2=OFF -DOPENCV_GENERATE_PKGCONFIG=OFF \
        -DCV_TRACE=OFF -DOPENCV_ENABLE_NONFREE=OFF -DENABLE_PRECOMPILED_HEADERS=OFF \
        >"$b/configure.log" 2>&1 || { tail -40 "$b/configure.log"; die "opencv configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "opencv build"; }
    ninja -C "$b" install >/dev/null
}

build_freetype() {
    # For Poppler's own font handling (the answer sheets' PDFs carry no fonts, but other PDFs may).
    local src; src=$(fetch_source freetype libfreetype6)
    local b=$WORK/build/freetype
    rm -rf "$b" && mkdir -p "$b"
    cmake_cross -S "$src" -B "$b" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        >"$b/configure.log" 2>&1 || { tail -30 "$b/configure.log"; die "freetype configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "freetype build"; }
    ninja -C "$b" install >/dev/null
}

build_poppler() {
    # PDF pages for the reader (a copier's scanned stack): Poppler's core and its Qt 6 binding,
    # static, against the static Qt above, with its own JPEG decoder and no optional extras.
    local src; src=$(fetch_source poppler libpoppler126)
    local b=$WORK/build/poppler
    rm -rf "$b" && mkdir -p "$b"
    cmake_cross -S "$src" -B "$b" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
        -DENABLE_QT6=ON -DENABLE_QT5=OFF -DENABLE_CPP=OFF -DENABLE_GLIB=OFF -DENABLE_GOBJECT_INTROSPECTION=OFF \
        -DENABLE_UTILS=OFF -DENABLE_BOOST=OFF -DENABLE_LIBOPENJPEG=none -DENABLE_DCTDECODER=unmaintained \
        -DENABLE_LCMS=OFF -DENABLE_LIBCURL=OFF -DENABLE_NSS3=OFF -DENABLE_GPGME=OFF -DENABLE_LIBTIFF=OFF \
        -DWITH_PNG=OFF -DWITH_TIFF=OFF -DWITH_NSS3=OFF -DWITH_Cairo=OFF -DWITH_JPEG=OFF \
        -DBUILD_GTK_TESTS=OFF -DBUILD_QT5_TESTS=OFF -DBUILD_QT6_TESTS=OFF -DBUILD_CPP_TESTS=OFF \
        -DBUILD_MANUAL_TESTS=OFF -DRUN_GPERF_IF_PRESENT=OFF -DENABLE_ZLIB_UNCOMPRESS=OFF \
        -DZLIB_ROOT="$PREFIX" -DFREETYPE_DIR="$PREFIX" \
        >"$b/configure.log" 2>&1 || { tail -40 "$b/configure.log"; die "poppler configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "poppler build"; }
    ninja -C "$b" install >/dev/null
}

qt_cross() {
    # A Qt module configured for Windows, with Debian's host Qt of the same version as its tools.
    cmake_cross -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF "$@"
}

build_qtbase() {
    local src; src=$(fetch_source qt6-base libqt6core6)
    local b=$WORK/build/qtbase
    mkdir -p "$b"
    # Qt 6.4.2 keeps "dynamic OpenGL" on with OpenGL off, and its Windows plugin then asks the
    # OpenGL classes that were not built whether GL is software: without OpenGL it is not.
    sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
        "$src/src/plugins/platforms/windows/qwindowswindow.cpp"
    # The +dfsg sources lack the Wintab headers (so no tablet events) and SQLite (the driver links
    # the SQLite built above). Schannel is Windows' own TLS. Without Direct2D the DirectWrite font
    # engine is not built, but printing would still call it: fonts go through GDI.
    qt_cross -S "$src" -B "$b" \
        -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_icu=OFF -DFEATURE_system_zlib=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_sqlite=ON \
        -DFEATURE_sql_psql=ON -DPostgreSQL_ROOT="$PREFIX" -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF \
        -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
        -DFEATURE_openssl=OFF -DINPUT_openssl=no -DFEATURE_schannel=ON \
        -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF \
        >"$b/configure.log" 2>&1 || { tail -60 "$b/configure.log"; die "qtbase configure"; }
    grep -E 'SQL|PostgreSql|SQLite|Schannel|Windows Media|tablet' "$b/configure.log" | head -20 || true
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -60 "$b/make.log"; die "qtbase build"; }
    ninja -C "$b" install >/dev/null
}

build_qtimageformats() {
    # Only TIFF: Qt's own plugins already read JPEG, PNG, GIF and ICO.
    local src; src=$(fetch_source qt6-imageformats qt6-image-formats-plugins)
    local b=$WORK/build/qtimageformats
    mkdir -p "$b"
    qt_cross -S "$src" -B "$b" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DFEATURE_tiff=ON -DFEATURE_system_tiff=OFF -DFEATURE_webp=OFF -DFEATURE_jasper=OFF \
        -DFEATURE_mng=OFF -DFEATURE_wbmp=OFF -DFEATURE_tga=OFF -DFEATURE_icns=OFF \
        >"$b/configure.log" 2>&1 || { tail -40 "$b/configure.log"; die "qtimageformats configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "qtimageformats build"; }
    ninja -C "$b" install >/dev/null
}

build_qtdeclarative() {
    # The program uses only QJSEngine (the report engine's scripts): build the Qml module and what
    # its CMake package needs, not Qt Quick.
    local src; src=$(fetch_source qt6-declarative libqt6qml6)
    local b=$WORK/build/qtdeclarative
    mkdir -p "$b"
    qt_cross -S "$src" -B "$b" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DFEATURE_qml_debug=OFF -DFEATURE_qml_preview=OFF -DFEATURE_qml_profiler=OFF \
        >"$b/configure.log" 2>&1 || { tail -40 "$b/configure.log"; die "qtdeclarative configure"; }
    # The Qml module, its QtQml import plugin (installed from the same folder) and the header-only
    # QmlIntegration module its headers include, with the qmake module files their installation
    # copies.
    $NICE ninja -C "$b" -j"$JOBS" Qml qmlplugin QmlIntegration \
        mkspecs/modules/qt_lib_qml_private.pri mkspecs/modules/qt_lib_qmlintegration_private.pri >"$b/make.log" 2>&1 \
        || { tail -40 "$b/make.log"; die "qtdeclarative build"; }
    local d
    for d in src/qmlintegration src/qml; do
        cmake -DCMAKE_INSTALL_PREFIX="$PREFIX" -P "$b/$d/cmake_install.cmake" >>"$b/install.log" 2>&1 \
            || { tail -20 "$b/install.log"; die "qtdeclarative install of $d"; }
    done
    # Two files of Qml's CMake package are installed with the whole project, not with its folder.
    cp "$b/lib/cmake/Qt6Qml/Qt6QmlDependencies.cmake" "$b/lib/cmake/Qt6Qml/Qt6QmlPlugins.cmake" \
        "$PREFIX/lib/cmake/Qt6Qml/"
}

# Qt's FindWMF asks for Mf, Mfplat ... as Windows spells them; MinGW's import libraries are in
# lower case, which a case-sensitive file system does not match.
wmf_libraries() {
    local lib=/usr/$TRIPLE/lib v
    for v in MF:mf MFUUID:mfuuid MFPLAT:mfplat MFCORE:mfcore PROPSYS:propsys; do
        printf -- '-DWMF_%s_LIBRARY=%s/lib%s.a ' "${v%%:*}" "$lib" "${v#*:}"
    done
}

build_qtshadertools() {
    # Qt Multimedia's build finds the shader tools' CMake package (its shaders are baked by the
    # build machine's qsb); the package needs the library built for Windows.
    local src; src=$(fetch_source qt6-shadertools libqt6shadertools6)
    local b=$WORK/build/qtshadertools
    mkdir -p "$b"
    qt_cross -S "$src" -B "$b" -DCMAKE_PREFIX_PATH="$PREFIX" \
        >"$b/configure.log" 2>&1 || { tail -40 "$b/configure.log"; die "qtshadertools configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "qtshadertools build"; }
    ninja -C "$b" install >/dev/null
}

# The same for headers: Qt's sources include <Mferror.h>, <InitGuid.h> ..., MinGW has them in lower
# case. A folder of links under the spelling the sources use, for the compiler to search.
case_folded_headers() { # source folder; prints the folder of links
    local dir=$WORK/case-folded-headers inc=/usr/$TRIPLE/include h found
    mkdir -p "$dir"
    grep -rhoE '#\s*include\s*[<"][A-Za-z0-9_]+\.h[>"]' "$1" | sed -E 's/.*[<"]([^>"]+)[>"].*/\1/' | sort -u |
        while read -r h; do
            [ -e "$inc/$h" ] && continue
            found=$(find "$inc" -maxdepth 1 -iname "$h" -print -quit)
            if [ -n "$found" ]; then ln -sf "$found" "$dir/$h"; fi
        done
    echo "$dir"
}

build_qtmultimedia() {
    # Windows Media Foundation for the camera; no FFmpeg, no GStreamer.
    local src; src=$(fetch_source qt6-multimedia libqt6multimedia6)
    local b=$WORK/build/qtmultimedia
    mkdir -p "$b"
    local headers; headers=$(case_folded_headers "$src/src")
    # One include written as Windows forgives: Qt's header is qurl.h.
    sed -i 's|^#include "QUrl.h"$|#include <QtCore/qurl.h>|' "$src/src/plugins/multimedia/windows/player/mfplayercontrol_p.h"
    qt_cross -S "$src" -B "$b" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_CXX_FLAGS="-I$headers" \
        -DFEATURE_wmf=ON -DFEATURE_ffmpeg=OFF -DFEATURE_gstreamer=OFF -DFEATURE_spatialaudio=OFF \
        $(wmf_libraries) \
        >"$b/configure.log" 2>&1 || { tail -40 "$b/configure.log"; die "qtmultimedia configure"; }
    $NICE ninja -C "$b" -j"$JOBS" >"$b/make.log" 2>&1 || { tail -40 "$b/make.log"; die "qtmultimedia build"; }
    ninja -C "$b" install >/dev/null
}

build_runtime() {
    # The MinGW runtime DLLs every program built with this compiler loads.
    mkdir -p "$PREFIX/bin"
    local gccdir; gccdir=$(dirname "$($TRIPLE-g++-posix -print-libgcc-file-name)")
    cp "$gccdir/libstdc++-6.dll" "$gccdir/libgcc_s_seh-1.dll" "$PREFIX/bin/"
    cp "/usr/$TRIPLE/lib/libwinpthread-1.dll" "$PREFIX/bin/"
}

ALL=(runtime zlib sqlite openssl libpq qtbase libsodium xlsxwriter opencv qtimageformats qtdeclarative qtshadertools
     qtmultimedia freetype poppler)

# A component is built when it has no stamp, or when its options_NAME function (if any) says
# something other than its stamp's second line.
component_options() { if declare -F "options_$1" >/dev/null; then "options_$1"; fi; }

component_current() {
    local stamp=$STAMPS/$1
    [ -f "$stamp" ] || return 1
    [ "$(sed -n 2p "$stamp")" = "$(component_options "$1")" ]
}

run_component() {
    local name=$1
    if component_current "$name"; then log "$name: already built ($(head -1 "$STAMPS/$name"))"; return; fi
    if [ -f "$STAMPS/$name" ]; then
        log "$name: building again (built with \"$(sed -n 2p "$STAMPS/$name")\", now \"$(component_options "$name")\")"
    else
        log "$name: building"
    fi
    local start=$SECONDS
    "build_$name"
    local took=$((SECONDS - start))
    mkdir -p "$STAMPS"
    printf '%dm%02ds\n' $((took / 60)) $((took % 60)) > "$STAMPS/$name"
    component_options "$name" >> "$STAMPS/$name"
    log "$name: done in $(head -1 "$STAMPS/$name")"
}

# The source package of every component and the installed binary package that decides its version;
# zlib and the MinGW runtime come ready-made from Debian's own MinGW packages.
SOURCE_PACKAGES=(sqlite3:libsqlite3-0 openssl:libssl3 postgresql-15:libpq5 libsodium:libsodium23
    libxlsxwriter:libxlsxwriter4 opencv:libopencv-core406 freetype:libfreetype6 poppler:libpoppler126
    qt6-base:libqt6core6 qt6-imageformats:qt6-image-formats-plugins qt6-declarative:libqt6qml6
    qt6-shadertools:libqt6shadertools6 qt6-multimedia:libqt6multimedia6
    libz-mingw-w64:libz-mingw-w64-dev gcc-mingw-w64:g++-mingw-w64-x86-64-posix mingw-w64:mingw-w64-x86-64-dev)

sources() {
    local dir=$1 entry missing=()
    [ -n "$dir" ] || die "--sources needs a folder"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    ensure_deb_src
    for entry in "${SOURCE_PACKAGES[@]}"; do
        local pkg=${entry%%:*} version other got=""
        version=$(installed_source_version "${entry#*:}")
        [ -n "$version" ] || version=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | head -1)
        # As when building: a version the archive no longer serves gives way to another of the release.
        for other in "$version" $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
            if (cd "$dir" && apt-get source -q --download-only "$pkg=$other" >/dev/null 2>&1); then
                got=$other
                break
            fi
        done
        if [ -z "$got" ]; then
            log "NOT SERVED: the source of $pkg=$version (nor another version of the release)"
            missing+=("$pkg=$version")
            continue
        fi
        if [ "$got" = "$version" ]; then log "$pkg $got"; else log "$pkg $got (installed: $version, not served)"; fi
    done
    log "sources in $dir ($(du -sh "$dir" | cut -f1))"
    [ ${#missing[@]} -eq 0 ] || die "not served, to be had from Debian's snapshot archive: ${missing[*]}"
}

pack() {
    [ -d "$STAMPS" ] || die "nothing built in $PREFIX"
    mkdir -p "$(dirname "$PACK")"
    log "packing $PREFIX into $PACK"
    tar -C "$(dirname "$PREFIX")" -cf - "$(basename "$PREFIX")" | zstd -T2 -19 -q -o "$PACK.tmp" -f
    mv "$PACK.tmp" "$PACK"
    log "packed: $(du -h "$PACK" | cut -f1)"
}

unpack_if_packed() {
    if [ ! -d "$STAMPS" ] && [ -f "$PACK" ]; then
        log "unpacking $PACK into $(dirname "$PREFIX")"
        mkdir -p "$(dirname "$PREFIX")"
        local tmp; tmp=$(mktemp -d "$(dirname "$PREFIX")/unpack.XXXXXX")
        zstd -dc "$PACK" | tar -C "$tmp" -xf -
        mv "$tmp"/* "$PREFIX" && rmdir "$tmp"
        # The prefix was packed elsewhere: point the text files that name it at this place.
        local old; old=$(grep -h '^prefix=' "$PREFIX/lib/pkgconfig/zlib.pc" | cut -d= -f2)
        if [ -n "$old" ] && [ "$old" != "$PREFIX" ]; then
            grep -rlF "$old" "$PREFIX/lib/pkgconfig" "$PREFIX/lib/cmake" 2>/dev/null | xargs -r sed -i "s|$old|$PREFIX|g"
        fi
        return 0
    fi
    return 1
}

# A packed prefix to unpack, or the prefix with its hour-long part (Qt) built: a plain run then
# builds, in minutes, any component added since (Poppler came after the rest).
ready() {
    [ -f "$PACK" ] && return 0
    [ -f "$STAMPS/qtbase" ]
}

main() {
    if [ "${1:-}" = "--pack" ]; then pack; return; fi
    if [ "${1:-}" = "--ready" ]; then ready; return; fi
    if [ "${1:-}" = "--sources" ]; then sources "${2:-}"; return; fi
    local names=("$@")
    [ ${#names[@]} -gt 0 ] || names=("${ALL[@]}")
    if [ $# -eq 0 ] && unpack_if_packed; then log "unpacked into $PREFIX; building what it lacks"; fi
    mkdir -p "$PREFIX" "$WORK"
    local total=$SECONDS n
    for n in "${names[@]}"; do
        declare -F "build_$n" >/dev/null || die "unknown component $n (known: ${ALL[*]})"
        run_component "$n"
    done
    log "times:"
    for n in "${ALL[@]}"; do [ -f "$STAMPS/$n" ] && printf '  %-16s %s\n' "$n" "$(head -1 "$STAMPS/$n")"; done
    log "this run: $(((SECONDS - total) / 60)) min; prefix $PREFIX ($(du -sh "$PREFIX" | cut -f1))"
}

main "$@"
