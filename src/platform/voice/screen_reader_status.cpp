/*
 * Asks the session's D-Bus once whether a screen reader is enabled, with false as the answer when
 * a step fails. The address comes from the environment; a private connection is opened and
 * registered there, and one property request waits a bounded time for its reply. Nothing is kept
 * from one call to the next.
 */
#include "platform/voice/screen_reader_status.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace minas {

namespace {

// The session bus's address: as the session says, or its usual place.
// Never one autolaunched for the asking.
std::string sessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
    return address;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return "";
  // With XDG_RUNTIME_DIR at /run/user/1000 this gives "unix:path=/run/user/1000/bus", provided a
  // socket is there.
  const std::string path = std::string(runtime) + "/bus";
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) ? "unix:path=" + path : "";
}

// Properties.Get wraps its value in a variant, so a second iterator has to step inside it; another
// type at either level reads as false.
bool readEnabled(DBusMessage* reply) {
  DBusMessageIter top, value;
  if (!dbus_message_iter_init(reply, &top) || dbus_message_iter_get_arg_type(&top) != DBUS_TYPE_VARIANT) return false;
  dbus_message_iter_recurse(&top, &value);
  if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN) return false;
  // D-Bus writes a 32-bit boolean here, which would overrun a plain bool.
  dbus_bool_t enabled = FALSE;
  dbus_message_iter_get_basic(&value, &enabled);
  return enabled != FALSE;
}

// A quick answer or none: the window must not wait on a busy bus.
constexpr int ANSWER_MS = 500;

}  // namespace

bool screenReaderRunning() {
  const std::string address = sessionBusAddress();
  if (address.empty()) return false;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
  bool enabled = false;
  if (bus != nullptr) {
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    // The bus routes no method calls for a connection that has not registered.
    if (dbus_bus_register(bus, &error)) {
      DBusMessage* call =
          dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get");
      const char* interface = "org.a11y.Status";
      const char* property = "ScreenReaderEnabled";
      // Asking starts no accessibility bus where none runs.
      dbus_message_set_auto_start(call, FALSE);
      dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
      DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, ANSWER_MS, &error);
      if (reply != nullptr) {
        enabled = readEnabled(reply);
        dbus_message_unref(reply);
      }
      dbus_message_unref(call);
    }
    // A private connection must be closed before its last reference goes.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  dbus_error_free(&error);
  return enabled;
}

}  // namespace minas
