#include "engine/services/analytics_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/services/paths.h"

namespace engine {

namespace {

struct Sink {
  int fd = -1;
  std::string path;  // the file the descriptor is open on, or that was refused
  bool refused = false;
  std::string line;  // reused for every event
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

void Close(Sink& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

void Refuse(Sink& s, const std::string& why) {
  Close(s);
  s.refused = true;
  Log::Warning("Analytics: " + why + "; no analytics are written");
}

void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Opens the file for appending when the data folder is new to the sink; false when refused.
bool Open(Sink& s) {
  const std::string path = Paths::DataDir() + "/" + AnalyticsService::kFileName;
  if (path == s.path) return !s.refused && s.fd >= 0;
  Close(s);
  s.path = path;
  s.refused = false;
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    Refuse(s, "cannot open \"" + path + "\" (" +
                  (errno == ELOOP ? std::string("a link") : Paths::WriteErrorText(errno)) + ")");
    return false;
  }
  s.fd = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Refuse(s, "\"" + path + "\" is not a regular file");
    return false;
  }
  if (st.st_nlink > 1) {
    Refuse(s, "\"" + path + "\" is a link to another file");
    return false;
  }
  return true;
}

}  // namespace

void AnalyticsService::Format(std::string& out, std::string_view name, const AnalyticsParams* params) {
  out.clear();
  out += "{\"event\":";
  AppendEscaped(out, name);
  if (params) {
    out += ",\"parameters\":{";
    bool first = true;
    for (const auto& [key, value] : *params) {
      if (!first) out += ',';
      first = false;
      AppendEscaped(out, key);
      out += ':';
      switch (value.kind()) {
        case AnalyticsValue::Kind::Text:
          AppendEscaped(out, value.text());
          break;
        case AnalyticsValue::Kind::Int: {
          char buf[16];
          const int n = std::snprintf(buf, sizeof buf, "%d", value.number());
          out.append(buf, static_cast<std::size_t>(n));
          break;
        }
        case AnalyticsValue::Kind::Bool:
          out += value.flag() ? "true" : "false";
          break;
      }
    }
    out += '}';
  }
  out += '}';
}

void AnalyticsService::CustomEvent(std::string_view name, const AnalyticsParams* params) {
  Sink& s = TheSink();
  if (!Open(s)) return;
  Format(s.line, name, params);
  s.line += '\n';
  const char* data = s.line.data();
  std::size_t left = s.line.size();
  while (left > 0) {
    const ssize_t n = ::write(s.fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Refuse(s, "cannot write \"" + s.path + "\" (" + Paths::WriteErrorText(n < 0 ? errno : ENOSPC) + ")");
      return;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

void AnalyticsService::Reset() {
  Sink& s = TheSink();
  Close(s);
  s.path.clear();
  s.refused = false;
}

}  // namespace engine
