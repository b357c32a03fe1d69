#pragma once

// The library's user-visible texts, which a module's options may replace one by one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t kCustomTextCount = 96;

/// The slot of each text; the options stream holds them in this order.
enum class TextId : std::uint8_t {
  // Message captions
  InformationCaption = 0,
  QuestionCaption = 1,
  // Exception dialog
  ErrorCaption = 2,
  ErrorMessage = 3,
  GeneralCaption = 4,
  GeneralHeader = 5,
  CallStackCaption = 6,
  CallStackHeader = 7,
  ModulesCaption = 8,
  ModulesHeader = 9,
  CpuCaption = 10,
  CpuHeader = 11,
  CustomDataCaption = 12,
  CustomDataHeader = 13,
  OkButton = 14,
  TerminateButton = 15,
  RestartButton = 16,
  DetailsButton = 17,
  SendCheckBox = 18,
  ScreenshotCheckBox = 19,
  CopyCheckBox = 20,
  SupportLink = 21,
  // Log
  LogApplicationHeader = 22,
  LogStartDate = 23,
  LogNameDescription = 24,
  LogVersionNumber = 25,
  LogParameters = 26,
  LogCompilationDate = 27,
  LogExceptionHeader = 28,
  LogDate = 29,
  LogAddress = 30,
  LogModule = 31,
  LogType = 32,
  LogMessage = 33,
  LogActiveControlsHeader = 34,
  LogFormClass = 35,
  LogFormText = 36,
  LogControlClass = 37,
  LogControlText = 38,
  LogComputerHeader = 39,
  LogComputerName = 40,
  LogUser = 41,
  LogTotalMemory = 42,
  LogFreeMemory = 43,
  LogTotalDisk = 44,
  LogFreeDisk = 45,
  LogSystemUpTime = 46,
  LogProcessor = 47,
  LogDisplayMode = 48,
  LogOperatingSystemHeader = 49,
  LogSystemType = 50,
  LogBuildNumber = 51,
  LogUpdate = 52,
  LogLanguage = 53,
  LogNetworkHeader = 54,
  LogIpAddress = 55,
  LogSubmask = 56,
  LogGateway = 57,
  LogDns1 = 58,
  LogDns2 = 59,
  LogDhcp = 60,
  LogCustomInformationHeader = 61,
  // Call stack
  StackAddress = 62,
  StackModule = 63,
  StackUnit = 64,
  StackClass = 65,
  StackProcedure = 66,
  StackLine = 67,
  // Threads
  MainThread = 68,
  ExceptionThread = 69,
  RunningThread = 70,
  CallingThread = 71,
  ThreadId = 72,
  ThreadPriority = 73,
  ThreadClass = 74,
  // Send dialog
  SendCaption = 75,
  SendMessageLabel = 76,
  SendResolving = 77,
  SendConnecting = 78,
  SendConnected = 79,
  SendSending = 80,
  // Reproduce dialog
  ReproduceCaption = 81,
  ReproduceRequest = 82,
  ReproduceOkButton = 83,
  // Modules list
  ModulesHandle = 84,
  ModulesName = 85,
  ModulesDescription = 86,
  ModulesVersion = 87,
  ModulesSize = 88,
  ModulesLastModified = 89,
  ModulesPath = 90,
  // CPU
  CpuRegisters = 91,
  CpuStack = 92,
  CpuMemoryDump = 93,
  // Send result messages
  SendSuccess = 94,
  SendFailure = 95,
};

/// The text of every slot before a module replaces it.
extern const std::array<std::string_view, kCustomTextCount> kDefaultCustomTexts;
