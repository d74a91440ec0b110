// The text resources (web/cpp/BrowserResources), fetched by the host before
// the module starts.
import shared from './shared.json' with { type: 'json' };

// The names C++ asks for, written once in shared.json.
export const RESOURCE_NAMES = Object.freeze({ ...shared.resources });

// resources: Map of text resource name (file name without extension) to bytes.
export function createResources(resources) {
  return {
    textResource: (name) => resources.get(name) ?? null,
  };
}
