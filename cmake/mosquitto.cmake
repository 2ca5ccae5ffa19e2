# libmosquitto, the MQTT client library, with the OpenSSL it uses, as one imported target on both
# systems (korvalis-mqtt hands libmosquitto a TLS context of its own, so both must be one and the
# same OpenSSL):
#
#   include(${PROJECT_SOURCE_DIR}/cmake/mosquitto.cmake)
#   target_link_libraries(my-program PRIVATE korvalis::mosquitto)
#
# Linux: Debian's libmosquitto-dev and libssl-dev through pkg-config ("libmosquitto", "libssl",
# "libcrypto"), shared.
# Windows: the static libmosquitto_static.a that scripts/windows-deps builds into the prefix from
# Debian's source package, with TLS through the prefix's static libssl and libcrypto. The target
# brings LIBMOSQUITTO_STATIC (without it mosquitto.h declares every function as imported from a
# DLL), both OpenSSL archives, threads, and the system libraries they call: ws2_32 (sockets),
# advapi32 (OpenSSL's random seed) and user32 (OpenSSL's message box for a fatal error), all DLLs
# that Windows ships.
#
# The target is global, so one include anywhere serves every folder, and including it again is a
# no-op. It names the archives by path rather than through FindOpenSSL's targets, which exist only
# in the folder that looked them up; Threads::Threads comes from the top-level CMakeLists.
if(TARGET korvalis::mosquitto)
  return()
endif()

if(WIN32)
  find_package(Threads REQUIRED)
  set(OPENSSL_USE_STATIC_LIBS ON)
  find_package(OpenSSL 3 REQUIRED)
  find_path(KORVALIS_MOSQUITTO_INCLUDE_DIR mosquitto.h)
  find_library(KORVALIS_MOSQUITTO_LIBRARY NAMES mosquitto_static)
  if(NOT KORVALIS_MOSQUITTO_INCLUDE_DIR OR NOT KORVALIS_MOSQUITTO_LIBRARY)
    message(FATAL_ERROR "libmosquitto is missing from the Windows prefix: run scripts/windows-deps")
  endif()
  add_library(korvalis::mosquitto STATIC IMPORTED GLOBAL)
  set_target_properties(
    korvalis::mosquitto
    PROPERTIES IMPORTED_LOCATION "${KORVALIS_MOSQUITTO_LIBRARY}"
               INTERFACE_INCLUDE_DIRECTORIES "${KORVALIS_MOSQUITTO_INCLUDE_DIR};${OPENSSL_INCLUDE_DIR}"
               INTERFACE_COMPILE_DEFINITIONS LIBMOSQUITTO_STATIC
               INTERFACE_LINK_LIBRARIES
               "${OPENSSL_SSL_LIBRARY};${OPENSSL_CRYPTO_LIBRARY};Threads::Threads;ws2_32;advapi32;user32")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MOSQUITTO REQUIRED IMPORTED_TARGET GLOBAL libmosquitto)
  pkg_check_modules(KORVALIS_OPENSSL REQUIRED IMPORTED_TARGET GLOBAL libssl>=3 libcrypto>=3)
  add_library(korvalis::mosquitto INTERFACE IMPORTED GLOBAL)
  set_target_properties(korvalis::mosquitto PROPERTIES INTERFACE_LINK_LIBRARIES
                                                       "PkgConfig::MOSQUITTO;PkgConfig::KORVALIS_OPENSSL")
endif()
