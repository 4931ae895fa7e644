// The two pipes between fetchbin and a worker, as the worker sees them.
#pragma once

constexpr int kWorkerInput = 3;   // jobs from the host
constexpr int kWorkerOutput = 4;  // progress and results to the host
