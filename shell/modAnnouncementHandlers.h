#pragma once
// Registers, once at start-up, what each subsystem does on the announcements of the lower ones
// (core/modAnnouncements). The order of registration is the order the handlers run in.
namespace modAnnouncementHandlers {
void RegisterAll();
}
