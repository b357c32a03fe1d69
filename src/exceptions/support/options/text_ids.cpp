#include "exceptions/support/options/text_ids.h"

const std::array<std::string_view, kCustomTextCount> kDefaultCustomTexts = {
    "Information.",  // InformationCaption
    "Question.",     // QuestionCaption
    "Error.",        // ErrorCaption
    "An error has occurred during program execution.\r\nPlease read the following information for "
    "further details.",                                   // ErrorMessage
    "General",                                            // GeneralCaption
    "General Information",                                // GeneralHeader
    "Call Stack",                                         // CallStackCaption
    "Call Stack Information",                             // CallStackHeader
    "Modules",                                            // ModulesCaption
    "Modules Information",                                // ModulesHeader
    "CPU",                                                // CpuCaption
    "CPU Information",                                    // CpuHeader
    "Other",                                              // CustomDataCaption
    "Other Information",                                  // CustomDataHeader
    "&OK",                                                // OkButton
    "&Terminate",                                         // TerminateButton
    "&Restart",                                           // RestartButton
    "&Details",                                           // DetailsButton
    "&Send this error via Internet",                      // SendCheckBox
    "&Attach a Screenshot image",                         // ScreenshotCheckBox
    "&Copy to Clipboard",                                 // CopyCheckBox
    "Go to the Support Page",                             // SupportLink
    "Application",                                        // LogApplicationHeader
    "Start Date",                                         // LogStartDate
    "Name/Description",                                   // LogNameDescription
    "Version Number",                                     // LogVersionNumber
    "Parameters",                                         // LogParameters
    "Compilation Date",                                   // LogCompilationDate
    "Exception",                                          // LogExceptionHeader
    "Date",                                               // LogDate
    "Address",                                            // LogAddress
    "Module",                                             // LogModule
    "Type",                                               // LogType
    "Message",                                            // LogMessage
    "Active Controls",                                    // LogActiveControlsHeader
    "Form Class",                                         // LogFormClass
    "Form Text",                                          // LogFormText
    "Control Class",                                      // LogControlClass
    "Control Text",                                       // LogControlText
    "Computer",                                           // LogComputerHeader
    "Name",                                               // LogComputerName
    "User",                                               // LogUser
    "Total Memory",                                       // LogTotalMemory
    "Free Memory",                                        // LogFreeMemory
    "Total Disk",                                         // LogTotalDisk
    "Free Disk",                                          // LogFreeDisk
    "System Up Time",                                     // LogSystemUpTime
    "Processor",                                          // LogProcessor
    "Display Mode",                                       // LogDisplayMode
    "Operating System",                                   // LogOperatingSystemHeader
    "Type",                                               // LogSystemType
    "Build #",                                            // LogBuildNumber
    "Update",                                             // LogUpdate
    "Language",                                           // LogLanguage
    "Network",                                            // LogNetworkHeader
    "IP Address",                                         // LogIpAddress
    "Submask",                                            // LogSubmask
    "Gateway",                                            // LogGateway
    "DNS 1",                                              // LogDns1
    "DNS 2",                                              // LogDns2
    "DHCP",                                               // LogDhcp
    "Custom Information",                                 // LogCustomInformationHeader
    "Address",                                            // StackAddress
    "Module",                                             // StackModule
    "Unit",                                               // StackUnit
    "Class",                                              // StackClass
    "Procedure/Method",                                   // StackProcedure
    "Line",                                               // StackLine
    "Main",                                               // MainThread
    "Exception Thread",                                   // ExceptionThread
    "Running Thread",                                     // RunningThread
    "Calling Thread",                                     // CallingThread
    "ID",                                                 // ThreadId
    "Priority",                                           // ThreadPriority
    "Class",                                              // ThreadClass
    "Send.",                                              // SendCaption
    "Message",                                            // SendMessageLabel
    "Resolving DNS...",                                   // SendResolving
    "Connecting with server...",                          // SendConnecting
    "Connected with server.",                             // SendConnected
    "Sending message...",                                 // SendSending
    "Request",                                            // ReproduceCaption
    "Please describe the steps to reproduce the error:",  // ReproduceRequest
    "&OK",                                                // ReproduceOkButton
    "Handle",                                             // ModulesHandle
    "Name",                                               // ModulesName
    "Description",                                        // ModulesDescription
    "Version",                                            // ModulesVersion
    "Size",                                               // ModulesSize
    "Modified",                                           // ModulesLastModified
    "Path",                                               // ModulesPath
    "Registers",                                          // CpuRegisters
    "Stack",                                              // CpuStack
    "Memory Dump",                                        // CpuMemoryDump
    "The message was sent successfully.",                 // SendSuccess
    "Sorry, sending the message didn't work.",            // SendFailure
};
