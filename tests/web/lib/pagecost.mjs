// What a page costs the browser: CPU time of all the browser's processes, the page's own
// main-thread time, and the memory it holds.
import { readFileSync } from 'node:fs';

// Installed before the page's scripts: keeps every WebAssembly memory the page makes, which
// the browser's own memory measure leaves out.
export function keepWasmMemories() {
  const memories = [];
  window.__velmoraWasmMemories = memories;
  const note = (result) => {
    const instance = result && (result.instance || result);
    for (const value of Object.values((instance && instance.exports) || {})) {
      if (value instanceof WebAssembly.Memory && !memories.includes(value)) memories.push(value);
    }
    return result;
  };
  const Memory = WebAssembly.Memory;
  WebAssembly.Memory = function (...args) {
    const m = new Memory(...args);
    memories.push(m);
    return m;
  };
  WebAssembly.Memory.prototype = Memory.prototype;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    if (original) WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(note);
  }
  const Instance = WebAssembly.Instance;
  WebAssembly.Instance = function (...args) {
    return note(new Instance(...args));
  };
  WebAssembly.Instance.prototype = Instance.prototype;
}

export async function browserCpuSeconds(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  return processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
}

export async function pageTaskSeconds(page) {
  return (await page.metrics()).TaskDuration;
}

// The browser's own measure of the page (JavaScript heap, DOM, canvas), which needs the page
// to be cross-origin isolated, plus the size of its WebAssembly memories.
export async function pageMemoryBytes(page) {
  return page.evaluate(async () => {
    const measured = self.crossOriginIsolated && performance.measureUserAgentSpecificMemory
      ? (await performance.measureUserAgentSpecificMemory()).bytes
      : NaN;
    const wasm = (window.__velmoraWasmMemories || []).reduce((sum, m) => sum + m.buffer.byteLength, 0);
    return { measured, wasm, total: measured + wasm };
  });
}

export function cpuModel() {
  try {
    const line = readFileSync('/proc/cpuinfo', 'utf8').split('\n').find((l) => l.startsWith('model name'));
    return line ? line.split(':')[1].trim() : 'unknown processor';
  } catch {
    return 'unknown processor';
  }
}
