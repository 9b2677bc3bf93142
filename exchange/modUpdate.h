#pragma once
// The program's dealings with the internet: whether the computer is on line, the update check
// against the maker's Update.dat, whole web pages for the recipe-centre browser and the
// substitution list. Every transfer is one HTTP GET on Qt Network, never from a cache or
// through a proxy, waited for with a time limit; no procedure shows an error of its own; each
// fetch keeps why it failed for the caller to show. The servers' addresses are settings.
#include <QString>
#include <functional>

namespace modUpdate {

// Bytes read of a reply at most (the rest is not read): the update and data files, and pages.
constexpr int DataFileLength = 1000;
constexpr int WebPageLength = 1000000;
constexpr int TimeoutMs = 20000;

bool IsConnected();
// No dial-up here: tests the connection again and says "You're Connected!" or
// "You're Disconnected!" once.
void TestDialUp();
bool CheckForUpdate();
// A reply of Update.dat ("major%%minor%%revision") against the running program's version.
// A reply that holds "404" or "not found", or fewer than three parts, is not newer.
bool IsNewerVersion(const QString& reply);
bool IsNewerVersion(const QString& reply, int major, int minor, int revision);
// The page at the address, padded with blanks to WebPageLength characters as the browser's
// scraper expects; all blanks when nothing could be read.
QString GetWebPage(const QString& address);
// Kind 1, the substitution list: the path of a new temporary file holding it (the caller reads
// and deletes it); "" when there is none. A list that could not be stored whole (a full disk)
// raises a VbError saying why, and leaves no file.
QString DownloadDataFile(int kind);

// Why the last fetch gave nothing: no address, offline, refused, timed out, an HTTP status;
// "" after a fetch that worked.
QString LastFetchError();

// The reply's bytes, at most `limit` of them; empty on failure (LastFetchError says why).
QByteArray Fetch(const QString& address, int limit);

// Tests decide whether the computer counts as on line; an empty hook asks the system.
void SetConnectedHook(std::function<bool()> hook);
// Tests shorten the time a silent server is waited for; 0 restores TimeoutMs.
void SetTimeout(int ms);

}  // namespace modUpdate
