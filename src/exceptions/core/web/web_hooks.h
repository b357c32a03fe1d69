#pragma once

// The hooks through which the library sees the answers of a web program. Start-up installs them
// once the hooking unit runs; its stop step undoes them.

/// Watches the module's standard-output writes and, in an ISAPI extension, its requests; finds
/// the hosted web framework's routines and hooks them.
void InstallWebHooks();
